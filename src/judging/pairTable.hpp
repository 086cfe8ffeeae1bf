// The table of one case's expected pairs.
//
// Design notes
// ============
//
// A pair takes three forms on its way into a cell:
//
//   PairKey {larger, smaller}             the pair as the format reads it
//   bits = smaller << 32 | larger         its 64 bits, as unsigned halves
//   hash = fmix64(bits ^ seed)            the seeded hash (hashOfKey)
//
// fmix64 is the finaliser of Austin Appleby's MurmurHash3: xor-shifts and
// multiplications by odd constants, each step invertible modulo 2^64, so the
// hash is a bijection of the bits and equal hashes are equal pairs. A cell
// therefore holds no key beside the hash: a probe compares hashes, and the
// sweep turns hashes back into pairs (keyOfHash). The seed is drawn from the
// system's random source for each run, so no file can be written in advance
// whose pairs share their cells.
//
// Layout. The hashes' top `partitionBits` bits (2 to 10) choose a partition,
// and each partition owns one open-addressing region of cells:
//
//   cells:  [ region 0 | region 1 | ... | region P-1 | prefetchReach spare ]
//   regionStart[p] = first cell of region p, regionStart[P] = end of the last
//
//   struct Cell {                      // one 64-bit word
//       occupied : 1;                  // 0 for an empty cell (the word is 0)
//       matched  : 1;                  // the pair's mark: Expected when 0,
//                                      // Matched once the output names it
//       hash     : 62;                 // the hash's low 62 bits
//   };
//
// The hash's top two bits are not stored: with at least two partition bits
// they are the top of the partition number (hashOfEntry restores them). The
// spare cells after the last region only let the prefetch of a probe near the
// end read past it.
//
// Invariants. A region of n pairs has n + n/2 + 1 cells: at most two thirds
// full, which keeps linear probes short, and never full, which ends every
// probe at an empty cell. A region has fewer than 2^32 cells, so a hash's low
// 32 bits scale into it: home = (low32 * size) >> 32, a multiply in place of
// a division (Daniel Lemire's fast range reduction). A partition aims at a
// few thousand pairs (partitionBits = bit width of count / 4096, clamped to
// 2..10), so that its region fits in the core's cache while it is built; past
// about 4,000,000 pairs the partitions grow instead (60,000 pairs at
// 60,000,000), which measured faster than more of them (see Build).
//
// Build (sealTable). Loading appends hashes in reading order, repeats
// included. Sealing then takes one of three paths:
//   - up to 16 pairs: only each hash's tag is kept (see Direct tables);
//   - up to 64 pairs: every region is sized for all of them and each hash is
//     entered by a probe, the regions laid out past the hashes; no counting;
//   - more: the hashes are first sorted into their partitions in place, by
//     an in-place radix pass on the partition bits that moves each hash along
//     its cycle straight to its partition's next free place (a cycle-leader
//     permutation, as in American flag sort); 32 cycles are followed at
//     once so that their loads overlap. Then each partition, from the last
//     down, is counting-sorted by home cell into a scratch array, after which
//     each hash's cell is the later of its home and the cell after the last
//     placed: the layout a linear probe gives, found without searching.
// Repeats share a home, so they are found among the cells already placed for
// it (buildRegion). The invariants each step relies on are stated beside it
// and checked in the sanitizer and fuzzing builds.
//
// The pass follows 32 cycles at once and sorts on at most 10 bits: with
// fewer cycles it waits on its loads, not on bandwidth; with more bits in
// one pass its write heads leave the first-level cache, and a second pass
// costs what the cache-sized builds save. The build of a large region from
// the last-level cache is bound by its instructions more than by its misses
// (bench/README.md gives the figures).
//
// Direct tables. A case of at most 16 pairs as loaded (directPairs),
// repeats included, keeps its cells as loading left them: whole hashes in
// reading order, with no regions and no flags, beside one byte of each hash
// (its top byte, the tag) in two words. A search (matchDirect) finds the
// places whose tag may match in a few word operations, with no branch on
// where the hash lies, and compares whole hashes at those places only,
// lowest first: it stops at a hash's first place and marks only that one,
// as a bit of one word (directMatched). The sweep takes each unmarked hash
// whose first place is unmarked too, and drops the repeats after sorting
// their codes. A search reads at most 16 cells and the sweep at most 16 x 16,
// whatever the output, and the cells are the seeded hashes, as a larger
// table's. The tags measured fastest of the forms tried: a search from the
// first hash on ends at an unpredictable place in most pairs, which costs
// more than the instructions it saves; picking out the distinct hashes at
// sealing costs more than marking first places; and regions sized by their
// counts make a tiny table's probes run longer (bench/README.md gives the
// figures).
//
// Probe (probeFor, matchPair). A pair's partition and home come from its
// hash; the search walks the region from the home to the cell that holds the
// hash or to an empty one, wrapping to the region's start. Judging marks the
// cell matched; the sweep (takeUnmatched) turns the unmatched cells into
// order codes, sorts them and so reports them in key order.
//
// Prefetch pipeline. A table of 256 KiB or more misses the cache on nearly
// every probe, so the judging loop (caseJudging.cpp) prefetches a pair's home
// cell, and the cell four past it (often on the next cache line), when the
// pair is read, keeps its probe in a ring of 32 slots, and judges it 32 pairs
// later, strictly in reading order.
// The misses of 32 pairs then overlap instead of following one another.
// At 20,000,000 pairs and more the probes are bound by the memory's
// throughput of random cache lines, not by its latency or the TLB: the huge
// pages hold, a longer or shorter lag measures the same, and the second
// prefetch saves more than it costs (bench/README.md gives the figures).
//
// The judge phase, pair by pair. `benchPhases RUNS CORRECT OUTPUT steps`
// times the phase in passes that each add one part to the one before (line
// handling, the scan, the order check, the hash and home cell, the
// prefetch, the probe); bench/README.md gives the account. The findings of
// a correct answer are branches never taken, and its sweep ends at once,
// every pair being matched. The scan is the reader's (src/input); the
// prefetch and the probe are the memory's, since a large case's cells do
// not stay in the share of the last-level cache the run gets.
//
// Removed from the phase, as each cost instructions or a stall (the counts
// before and after are in bench/README.md):
//   - the pair's key in each ring slot: its probe gives the pair back
//     (keyOfProbe), which only a finding needs;
//   - the line-start flag stored with every pair, and the order check made
//     as the pair is judged on state kept in memory: the check is made as
//     the pair is read, and only a pair that went down leaves a mark;
//   - the table's fields loaded again after every store to a cell, which
//     the compiler could not tell apart from them: the probe reads a copy
//     (SealedView), and the matched count is a local;
//   - the region's bounds read by every probe: only a search that goes on
//     past the home cell reads them, for the wrap;
//   - a stall of every pair: a pair that outlived its hash was kept on the
//     stack in halves and loaded back as a whole word, which store
//     forwarding cannot serve; the pair is now dead once hashed, the
//     previous pair taking its place first;
//   - the swap of a key's halves before hashing.
//
// Memory: about 12.3 bytes per distinct pair; until sealing, 8 bytes per pair
// as written, repeats included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "input/pairInput.hpp"
#include "platform/capabilities.hpp"

namespace talvek {

// The cells of a table. From this size on they are mapped on their own, asked
// for huge pages (without which nearly every probe would also miss the TLB)
// and grown in place of copying: a large case's cells then reach their size
// without each doubling copying them into fresh pages, whose first touch is
// a large part of loading such a case. Measured on bench shape 1 (one case of
// 2,000,000 pairs): 140 ms, against 192 ms with plain allocations.
constexpr std::size_t mappedArrayBytes = std::size_t{256} << 10;

// From this size on, a case's storage is handed back when the next case
// starts rather than kept for it.
constexpr std::size_t largeArrayBytes = std::size_t{4} << 20;

struct CellStorage {
    std::uint64_t* data = nullptr;
    std::size_t capacity = 0;

    CellStorage() = default;
    CellStorage(const CellStorage&) = delete;
    CellStorage& operator=(const CellStorage&) = delete;
    ~CellStorage();
};

// Grows the storage to exactly `capacity` cells, keeping its contents.
// Throws std::bad_alloc when memory runs out.
void growCells(CellStorage& storage, std::size_t capacity);

constexpr unsigned maxPartitionBits = 10;

// Up to this many pairs, repeats included, a case's table is a plain list of
// its distinct hashes, searched from end to end (see Direct tables).
constexpr std::size_t directPairs = 16;

// Where each partition's region begins, the entry after the last partition's
// ending it; also used for where each partition's hashes begin.
using PartitionBounds = std::array<std::size_t, (std::size_t{1} << maxPartitionBits) + 1>;

// One table serves the run: each case starts it empty, and only its storage
// is kept for the next case, unless it is large.
struct PairTable {
    // The run's secret part of every hash (see hashOfKey).
    std::uint64_t seed = 0;
    // While loading: the hashes of the case's pairs, repeats included. Once
    // sealed: every partition's region of cells, 0 for an empty cell.
    CellStorage cells;
    std::size_t loaded = 0;
    unsigned partitionBits = 0;
    // Where each partition's region begins; the entry after the last
    // partition's ends it.
    PartitionBounds regionStart;
    // Distinct pairs, and how many of them the output has named so far.
    std::size_t distinct = 0;
    std::size_t matched = 0;
    // A direct table's cells are its `loaded` hashes, whole and unsealed,
    // with no regions; bit i of `directMatched` is set once the output names
    // the pair of hash i, where a search stops at its first place. It counts
    // no distinct pairs; `matched` counts the first places marked.
    bool direct = false;
    std::uint32_t directMatched = 0;
    // A direct table's tags (directTagOf), place i's in byte i % 8 of word
    // i / 8 counted from the low end; 0 past the last place.
    std::uint64_t directTags[2] = {0, 0};
    // While a large table's region is built: its partition's hashes in the
    // order of their home cells, and the count of hashes at each home. Both
    // are sized for a partition of `scratchCapacity` pairs.
    std::unique_ptr<std::uint64_t[]> scratch;
    std::unique_ptr<std::uint32_t[]> homeCounts;
    std::size_t scratchCapacity = 0;
};

// A sealed cell: [occupied bit][matched bit][the hash's low 62 bits]. The
// hash's top two bits are the top of its partition number.
constexpr std::uint64_t occupiedBit = std::uint64_t{1} << 63;
constexpr std::uint64_t matchedBit = std::uint64_t{1} << 62;
constexpr std::uint64_t cellFlags = occupiedBit | matchedBit;

// A hash as its sealed cell holds it, unmatched.
constexpr std::uint64_t entryOf(std::uint64_t hash) { return (hash & ~cellFlags) | occupiedBit; }

// The hash a cell of a partition holds, its top two bits restored.
constexpr std::uint64_t hashOfEntry(std::uint64_t entry, std::uint64_t partition, unsigned partitionBits) {
    return (entry & ~cellFlags) | (partition >> (partitionBits - 2)) << 62;
}

// Where the search for a hash starts in a region of `size` cells. A region
// has fewer than 2^32 cells, so the hash's low half scales into it.
constexpr std::size_t homeOf(std::uint64_t hash, std::size_t size) {
    return static_cast<std::size_t>((hash & 0xFFFFFFFF) * size >> 32);
}

namespace detail {

constexpr std::uint64_t mixFirst = 0xff51afd7ed558ccdULL;
constexpr std::uint64_t mixSecond = 0xc4ceb9fe1a85ec53ULL;

// The multiplicative inverse of an odd number modulo 2^64, by Newton's
// iteration: each step doubles the number of correct low bits.
constexpr std::uint64_t inverseOf(std::uint64_t odd) {
    std::uint64_t inverse = odd;
    for (int step = 0; step < 5; ++step) inverse *= 2 - odd * inverse;
    return inverse;
}
static_assert(inverseOf(mixFirst) * mixFirst == 1 && inverseOf(mixSecond) * mixSecond == 1,
              "each mixing constant has its inverse");

}  // namespace detail

// A finaliser of the murmur kind over the pair's bits mixed with a seed.
// Every step is invertible, so distinct pairs never share a hash. The seed is
// drawn at random for each run: without it anyone could invert the mix and
// write a correct file whose pairs all start their search at the same cell,
// which would make every insert and probe walk one long cluster.
//
// The pair's bits are its halves as a PairKey holds them, smaller above
// larger, so that a key held whole in a register (as the reader returns it)
// is its bits as it stands, with no shifts to swap its halves.
constexpr std::uint64_t hashOfKey(PairKey key, std::uint64_t seed) {
    std::uint64_t bits = (std::uint64_t{static_cast<std::uint32_t>(key.smaller)} << 32 |
                          static_cast<std::uint32_t>(key.larger)) ^
                         seed;
    bits ^= bits >> 33;
    bits *= detail::mixFirst;
    bits ^= bits >> 33;
    bits *= detail::mixSecond;
    bits ^= bits >> 33;
    return bits;
}

constexpr PairKey keyOfHash(std::uint64_t bits, std::uint64_t seed) {
    bits ^= bits >> 33;
    bits *= detail::inverseOf(detail::mixSecond);
    bits ^= bits >> 33;
    bits *= detail::inverseOf(detail::mixFirst);
    bits ^= bits >> 33;
    bits ^= seed;
    return {static_cast<std::int32_t>(bits), static_cast<std::int32_t>(bits >> 32)};
}

// Starts a case: empties the table, and hands back storage kept from a
// large case.
void clearTable(PairTable& table);

// Enters a pair of the correct file. Throws std::bad_alloc when memory runs out.
inline void addExpected(PairTable& table, PairKey key) {
    if (table.loaded == table.cells.capacity) growCells(table.cells, table.cells.capacity * 2 + 64);
    table.cells.data[table.loaded++] = hashOfKey(key, table.seed);
}

// Ends loading: drops repeated pairs and builds the regions. The table is
// only probed and swept from here on. Throws std::bad_alloc when memory runs out.
void sealTable(PairTable& table);

// What a probe reads of a sealed table, copied out of it for the judging
// loop. Read through the table, each of these would be loaded again after
// every store to a cell, which the compiler cannot tell apart from them, and
// each load would lengthen the path from a pair to its prefetch.
struct SealedView {
    std::uint64_t* cells;
    const std::size_t* regionStart;
    std::uint64_t seed;
    unsigned partitionBits;
};

inline SealedView viewOf(PairTable& table) {
    return {table.cells.data, table.regionStart.data(), table.seed, table.partitionBits};
}

// Where the search for a pair starts, and the cell that holds it once matched
// flags are set aside.
struct Probe {
    std::size_t cell;
    std::uint64_t entry;
    std::uint32_t partition;
};

inline Probe probeFor(const SealedView& view, PairKey key) {
    const std::uint64_t hash = hashOfKey(key, view.seed);
    const auto partition = static_cast<std::uint32_t>(hash >> (64 - view.partitionBits));
    const std::size_t begin = view.regionStart[partition];
    return {begin + homeOf(hash, view.regionStart[partition + 1] - begin), entryOf(hash), partition};
}

// The pair a probe is for, given back by its hash: the entry holds the
// hash's low bits and the partition its top ones.
inline PairKey keyOfProbe(const SealedView& view, Probe probe) {
    return keyOfHash(hashOfEntry(probe.entry, probe.partition, view.partitionBits), view.seed);
}

// The bytes a sealed table's cells span.
inline std::size_t tableBytes(const PairTable& table) {
    const std::size_t cells = table.direct ? table.loaded : table.regionStart[std::size_t{1} << table.partitionBits];
    return cells * sizeof(std::uint64_t);
}

// What a search of a direct table reads, copied out of it for the judging
// loop, as SealedView is.
struct DirectView {
    const std::uint64_t* hashes;
    std::uint64_t tags[2];
    std::size_t count;
};

inline DirectView directViewOf(const PairTable& table) {
    return {table.cells.data, {table.directTags[0], table.directTags[1]}, table.loaded};
}

static_assert(directPairs == 16, "a direct table's tags fill two words, its marks the bits of one");

// The tag of a hash in a direct table: its top byte.
constexpr std::uint64_t directTagOf(std::uint64_t hash) { return hash >> 56; }

// Of a word of eight tags, the places whose tag may be `tag`, as eight bits:
// every place that holds it, and maybe places above one that does (the
// subtraction's borrow), which the search tells apart by the whole hash.
constexpr std::uint32_t tagPlaces(std::uint64_t tags, std::uint64_t tag) {
    constexpr std::uint64_t lows = 0x0101010101010101ULL;
    const std::uint64_t differs = tags ^ (tag * lows);
    const std::uint64_t zeroes = (differs - lows) & ~differs & (lows << 7);
    // Bit 8k + 7 to bit k: the products' bits never meet, so nothing carries.
    return static_cast<std::uint32_t>(((zeroes >> 7) * 0x0102040810204080ULL) >> 56);
}

// Marks the first place of `hash` in a direct table's `matchedMarks`, adding
// one to `matched` when it was not named before; false when the case lacks
// it. The tags give the places to compare, lowest first, with no branch on
// where the hash lies; places past the last are never compared.
inline bool matchDirect(const DirectView& view, std::uint64_t hash, std::uint32_t& matchedMarks, std::size_t& matched) {
    const std::uint64_t tag = directTagOf(hash);
    std::uint32_t places = tagPlaces(view.tags[0], tag) | tagPlaces(view.tags[1], tag) << 8;
    places &= (std::uint32_t{1} << view.count) - 1;
    while (places != 0) {
        const unsigned place = countTrailingZeros(places);
        if (view.hashes[place] == hash) {
            const std::uint32_t mark = std::uint32_t{1} << place;
            matched += (matchedMarks & mark) == 0;
            matchedMarks |= mark;
            return true;
        }
        places &= places - 1;
    }
    return false;
}

// Hints that the probe will come soon, so that its cache miss overlaps
// others. A pair sits up to a few cells past its home, often on the next
// cache line, so that line is fetched too; sealed cells have this many to
// spare past the last region.
constexpr std::size_t prefetchReach = 4;

inline void prefetchProbe(const SealedView& view, Probe probe) {
    prefetchForWrite(view.cells + probe.cell);
    prefetchForWrite(view.cells + probe.cell + prefetchReach);
}

// Walks a region from `cell` to the cell holding `entry`, or to the empty
// cell that ends the cluster when the region lacks it.
struct CellSearch {
    std::size_t cell;
    bool found;
};

inline CellSearch findCell(const std::uint64_t* cells, std::size_t begin, std::size_t end, std::size_t cell,
                           std::uint64_t entry) {
    for (;;) {
        const std::uint64_t content = cells[cell];
        if ((content & ~matchedBit) == entry) return {cell, true};
        if (content == 0) return {cell, false};
        if (++cell == end) cell = begin;
    }
}

// Marks the pair as named by the output, adding one to `matched` when it
// was not named before; false when the case lacks it. Most probes end at
// their home cell, so the region's bounds are only read for the wrap once
// the search goes on past it.
inline bool matchPair(const SealedView& view, Probe probe, std::size_t& matched) {
    std::uint64_t* const cells = view.cells;
    std::size_t cell = probe.cell;
    for (;;) {
        const std::uint64_t content = cells[cell];
        if ((content & ~matchedBit) == probe.entry) {
            matched += (content & matchedBit) == 0;
            cells[cell] = content | matchedBit;
            return true;
        }
        if (content == 0) return false;
        if (++cell == view.regionStart[probe.partition + 1]) cell = view.regionStart[probe.partition];
    }
}

// A pair as a number whose unsigned order is the pairs' key order: the sign
// bit of each field flipped, larger above smaller.
constexpr std::uint64_t orderCodeOf(PairKey key) {
    return std::uint64_t{static_cast<std::uint32_t>(key.larger) ^ 0x80000000u} << 32 |
           (static_cast<std::uint32_t>(key.smaller) ^ 0x80000000u);
}

constexpr PairKey keyOfOrderCode(std::uint64_t code) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(code >> 32) ^ 0x80000000u),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(code) ^ 0x80000000u)};
}

// The order codes of the unmatched pairs, ascending, held in the table's own
// cells.
struct OrderCodes {
    const std::uint64_t* first;
    std::size_t count;

    const std::uint64_t* begin() const { return first; }
    const std::uint64_t* end() const { return first + count; }
    std::size_t size() const { return count; }
};

// Takes the table apart: it is the last use of a case's table.
OrderCodes takeUnmatched(PairTable& table);

}  // namespace talvek
