#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <vector>

#include "judging/pairTable.hpp"

namespace talvek {
namespace {

TEST(PairHash, IsABijectionThatTheSweepUndoes) {
    const std::vector<PairKey> keys = {
        {0, 0}, {1, 0}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {-1, -2}, {5, -7}};
    for (const PairKey key : keys) {
        for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{0x9E3779B97F4A7C15}, ~std::uint64_t{0}}) {
            EXPECT_EQ(keyOfHash(hashOfKey(key, seed), seed), key);
        }
        EXPECT_EQ(keyOfOrderCode(orderCodeOf(key)), key);
    }
    std::vector<std::uint64_t> codes;
    for (const PairKey key : keys) codes.push_back(orderCodeOf(key));
    std::vector<PairKey> sortedKeys = keys;
    std::sort(sortedKeys.begin(), sortedKeys.end());
    std::sort(codes.begin(), codes.end());
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keyOfOrderCode(codes[i]), sortedKeys[i]);
}

// Loads random pairs (with repeats, and values at the 32-bit edges) into a
// table reused from case to case, as the run does, matches a random part of
// them and some pairs the case lacks, and checks every answer and the sweep
// against a plain set, for sizes from empty to hundreds of partitions.
TEST(PairTable, FindsEveryPairOnceAndSweepsTheRestInKeyOrder) {
    std::mt19937_64 random(7);
    PairTable table;
    for (const std::size_t size : {0, 1, 2, 9, 12, 13, 40, 5000, 70000, 600000, 3}) {
        const std::int32_t range = size < 100 ? 4 : INT_MAX;
        auto value = [&] {
            if (random() % 50 == 0) return random() % 2 ? INT_MAX : INT_MIN;
            return static_cast<std::int32_t>(static_cast<std::int64_t>(random() % (2 * std::uint64_t(range) + 1)) - range);
        };
        std::set<PairKey> expected;
        clearTable(table);
        for (std::size_t i = 0; i < size; ++i) {
            const PairKey key = makePairKey(value(), value());
            addExpected(table, key);
            expected.insert(key);
            if (i % 3 == 0) addExpected(table, key);
        }
        sealTable(table);

        // A case of a few pairs is a direct table, the rest are probed.
        ASSERT_EQ(table.direct, table.loaded <= directPairs) << "size " << size;
        const SealedView view = viewOf(table);
        const DirectView direct = directViewOf(table);
        const auto match = [&](PairKey key) {
            if (table.direct) return matchDirect(direct, hashOfKey(key, table.seed), table.directMatched, table.matched);
            const Probe probe = probeFor(view, key);
            EXPECT_EQ(keyOfProbe(view, probe), key);
            return matchPair(view, probe, table.matched);
        };
        std::set<PairKey> unmatched = expected;
        for (const PairKey key : expected) {
            if (random() % 4 == 0) continue;
            ASSERT_TRUE(match(key));
            ASSERT_TRUE(match(key));
            unmatched.erase(key);
        }
        for (int i = 0; i < 1000; ++i) {
            const PairKey key = makePairKey(value(), value());
            ASSERT_EQ(match(key), expected.count(key) == 1);
            unmatched.erase(key);
        }
        if (!table.direct) {
            EXPECT_EQ(table.distinct, expected.size());
        }
        EXPECT_EQ(table.matched, expected.size() - unmatched.size());

        std::vector<PairKey> swept;
        for (const std::uint64_t code : takeUnmatched(table)) swept.push_back(keyOfOrderCode(code));
        EXPECT_EQ(swept, std::vector<PairKey>(unmatched.begin(), unmatched.end())) << "size " << size;
    }
}

// The tags' word test may also flag places above a true match (the
// subtraction's borrow), never below the lowest one, and never misses one:
// the search's first whole-hash match is then the hash's first place. Bytes
// next to the tag (tag ^ 1, tag + 1, 0x80 apart) are the ones a borrow reaches.
TEST(DirectTable, TagPlacesHoldEveryMatchAndNothingBelowTheFirst) {
    std::mt19937_64 random(11);
    for (int round = 0; round < 20000; ++round) {
        const std::uint64_t tag = random() % 256;
        const std::uint64_t near[] = {tag, tag ^ 1, (tag + 1) % 256, tag ^ 0x80, random() % 256};
        std::uint64_t tags = 0;
        std::uint32_t exact = 0;
        for (unsigned place = 0; place < 8; ++place) {
            const std::uint64_t byte = near[random() % 5];
            tags |= byte << (place * 8);
            if (byte == tag) exact |= 1u << place;
        }
        const std::uint32_t places = tagPlaces(tags, tag);
        ASSERT_EQ(places & exact, exact) << std::hex << tags << " " << tag;
        ASSERT_EQ(places & ((exact & (0 - exact)) - 1), 0u) << std::hex << tags << " " << tag;
        ASSERT_EQ(places == 0, exact == 0);
    }
}

// A weak hash leaves the regular pairs that problem data is full of (paths,
// grids, shifted values) in long clusters: a single multiply, for one, makes
// a path's probes read thousands of cells. A successful probe should read
// about two cells at the table's load of two thirds.
TEST(PairTable, SpreadsRegularPairsAsWellAsRandomOnes) {
    std::mt19937_64 random(3);
    const std::vector<std::pair<const char*, std::vector<PairKey>>> sets = [&] {
        std::vector<PairKey> path, grid, shifted, randomPairs;
        for (std::int32_t i = 0; i < 200000; ++i) path.push_back(makePairKey(i, i + 1));
        for (std::int32_t i = 0; i < 100000; ++i) {
            grid.push_back(makePairKey(i, i + 1));
            grid.push_back(makePairKey(i, i + 450));
        }
        for (std::int32_t i = 0; i < 450; ++i) {
            for (std::int32_t j = 0; j <= i; ++j) shifted.push_back({i << 16, j << 16});
        }
        for (int i = 0; i < 200000; ++i) {
            randomPairs.push_back(makePairKey(static_cast<std::int32_t>(random()), static_cast<std::int32_t>(random())));
        }
        return std::vector<std::pair<const char*, std::vector<PairKey>>>{
            {"path", path}, {"grid", grid}, {"shifted", shifted}, {"random", randomPairs}};
    }();
    PairTable table;
    for (const auto& set : sets) {
        const char* const name = set.first;
        const std::vector<PairKey>& keys = set.second;
        clearTable(table);
        for (const PairKey key : keys) addExpected(table, key);
        sealTable(table);
        double cellsRead = 0;
        for (const PairKey key : keys) {
            const Probe probe = probeFor(viewOf(table), key);
            const std::size_t begin = table.regionStart[probe.partition];
            const std::size_t end = table.regionStart[probe.partition + 1];
            const CellSearch search = findCell(table.cells.data, begin, end, probe.cell, probe.entry);
            ASSERT_TRUE(search.found) << name;
            // The cells from home to the pair's, across the region's wrap.
            cellsRead += static_cast<double>((search.cell + (end - begin) - probe.cell) % (end - begin) + 1);
        }
        EXPECT_LT(cellsRead / static_cast<double>(keys.size()), 2.5) << name;
    }
}

}  // namespace
}  // namespace talvek
