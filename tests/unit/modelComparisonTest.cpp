// Compares the checker's report, byte for byte, with the plain stdio model
// on many random inputs built to hit the format's corners: signs, blanks of
// every kind, zero bytes, high bytes, integers at the 32-bit edges, counts
// that disagree with the lines, early ends and lines past the split length, and integers and lines long enough for every reading path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "checkRun.hpp"
#include "input/pairInput.hpp"
#include "referenceModel.hpp"

namespace talvek {
namespace {

struct Generator {
    std::mt19937_64 random;

    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

    std::string blanks() {
        static const std::vector<std::string> kinds = {" ", " ", " ", "\t", "\n", "\r", "\v", "\f", "  ", "\r\n"};
        return kinds[below(kinds.size())];
    }

    std::string integer() {
        static const std::vector<std::string> edges = {"2147483647", "2147483648", "-2147483648", "-2147483649",
                                            "99999999999", "0", "-0", "+0", "00000000000000000000042",
                                            "4294967296", "4294967301", "18446744073709551617"};
        std::string sign = chance(10) ? (chance(50) ? "-" : "+") : "";
        if (chance(8)) return sign + edges[below(edges.size())];
        if (chance(5)) return sign + std::to_string(below(std::size_t{1} << (chance(50) ? 27 : 31)));
        return sign + std::to_string(below(chance(70) ? 6 : 1000));
    }

    std::string junk() {
        static const std::vector<std::string> pieces = {"x", "-", "+", ",", "--", "\x80", "\xff", std::string(1, '\0'),
                                             "1", "-1", "3-", "- 4", "+-2", "\x01", "1-2-3", "abc"};
        std::string out;
        for (std::size_t i = 0, n = 1 + below(3); i < n; ++i) out += pieces[below(pieces.size())];
        return out;
    }

    std::string token(bool allowJunk) {
        if (allowJunk && chance(12)) return junk();
        std::string out = integer() + "-";
        if (chance(15)) out += blanks();
        out += integer();
        if (chance(5)) out += chance(50) ? "," : "x";
        return out;
    }

    std::string line(bool allowJunk) {
        std::string out = chance(10) ? blanks() : "";
        for (std::size_t i = 0, n = below(chance(20) ? 12 : 5); i < n; ++i) {
            out += token(allowJunk);
            out += i + 1 < n ? blanks() : (chance(10) ? " " : "");
        }
        if (chance(3)) out += std::string(maxLineBytes - below(8), chance(50) ? '1' : ' ') + token(allowJunk);
        return out + (chance(97) ? "\n" : "");
    }

    std::string input(bool allowJunk) {
        std::string out;
        for (std::size_t c = 0, cases = below(4); c < cases; ++c) {
            const std::size_t lines = below(4);
            out += chance(5) ? blanks() : "";
            out += chance(4) ? integer() : std::to_string(chance(80) ? lines : lines + below(3) - 1);
            out += chance(80) ? "\n" : (chance(50) ? " " : blanks() + "\n");
            for (std::size_t l = 0; l < lines; ++l) out += line(allowJunk);
        }
        if (chance(10)) out.resize(below(out.size() + 1));
        if (chance(5)) out += junk();
        return out;
    }
};

// The output is often derived from the correct file, so that matching pairs
// are common and every kind of finding shows up.
std::string mutate(Generator& gen, std::string text) {
    for (std::size_t i = 0, n = gen.below(4); i < n && !text.empty(); ++i) {
        const std::size_t at = gen.below(text.size());
        switch (gen.below(4)) {
            case 0: text.erase(at, 1 + gen.below(3)); break;
            case 1: text.insert(at, gen.token(true)); break;
            case 2: text.insert(at, gen.blanks()); break;
            default: std::swap(text[at], text[gen.below(text.size())]); break;
        }
    }
    return text;
}

std::string checkerReport(const std::string& correct, const std::string& output, std::size_t blockSize) {
    std::string report;
    auto sink = stringReport(report);
    if (blockSize == 0) {
        auto correctInput = memoryInput(correct);
        auto outputInput = memoryInput(output);
        runCheck(correctInput, outputInput, sink);
        return report;
    }
    std::FILE* files[2] = {std::tmpfile(), std::tmpfile()};
    std::fwrite(correct.data(), 1, correct.size(), files[0]);
    std::fwrite(output.data(), 1, output.size(), files[1]);
    for (auto* file : files) std::fflush(file), std::rewind(file);
    auto correctInput = fdInput(::fileno(files[0]), blockSize);
    auto outputInput = fdInput(::fileno(files[1]), blockSize);
    runCheck(correctInput, outputInput, sink);
    for (auto* file : files) std::fclose(file);
    return report;
}

TEST(ModelComparison, ReportsMatchThePlainModelOnRandomInputs) {
    Generator gen{std::mt19937_64(20261222)};
    for (int round = 0; round < 4000; ++round) {
        const std::string correct = gen.input(gen.chance(20));
        const std::string output = gen.chance(70) ? mutate(gen, correct) : gen.input(true);
        const std::string expected = testing::referenceReport(correct, output);
        const std::size_t blockSizes[] = {0, 1 + gen.below(16), inputBlockSize};
        for (const std::size_t blockSize : blockSizes) {
            ASSERT_EQ(checkerReport(correct, output, blockSize), expected)
                << "round " << round << ", block size " << blockSize;
        }
    }
}

// Cases large enough for the table's partitioned build and the output's
// prefetch pipeline: many pairs on long lines, written either way round, with
// repeats; the output drops, adds and reorders some of them, among junk.
TEST(ModelComparison, ReportsMatchThePlainModelOnLargeCases) {
    std::mt19937_64 random(4242);
    for (const std::size_t pairs : {std::size_t{40000}, std::size_t{150000}}) {
        std::vector<std::pair<long, long>> chosen;
        for (std::size_t i = 0; i < pairs; ++i) {
            chosen.emplace_back(static_cast<long>(random() % 200000), static_cast<long>(random() % 200000));
        }
        auto render = [&](const std::vector<std::pair<long, long>>& list) {
            const std::size_t lines = list.size() / 100 + 1;
            std::string text = std::to_string(lines) + "\n";
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string a = std::to_string(list[i].first);
                const std::string b = std::to_string(list[i].second);
                text += random() % 2 ? a + "-" + b : b + "-" + a;
                text += (i + 1) % 100 == 0 ? "\n" : " ";
            }
            return text + "\n";
        };
        const std::string correct = render(chosen);
        std::vector<std::pair<long, long>> named;
        for (const auto& pair : chosen) {
            if (random() % 1000 == 0) continue;
            named.push_back(pair);
            if (random() % 500 == 0) named.emplace_back(pair.first + 1, pair.second);
        }
        std::shuffle(named.begin(), named.end(), random);
        // Hostile bytes among the pairs: tokens of every bad form, signs,
        // blanks after the hyphen, integers out of range and zero bytes.
        std::string output = render(named);
        const std::vector<std::string> junk = {" x ", " 1- ", " 5- 6 ", " +3-4 ", " 99999999999-1 ", std::string(" 7-8\0 9-9 ", 11),
                                    " 2147483648-1 ", " -5--7 "};
        for (int i = 0; i < 200; ++i) {
            std::size_t at = 1 + random() % (output.size() - 1);
            while (at < output.size() && output[at - 1] != ' ') ++at;
            output.insert(at, junk[random() % junk.size()]);
        }
        const std::string expected = testing::referenceReport(correct, output);
        for (const std::size_t blockSize : {std::size_t{0}, std::size_t{4093}, inputBlockSize}) {
            ASSERT_EQ(checkerReport(correct, output, blockSize), expected) << pairs << " pairs, block size " << blockSize;
        }
    }
}

}  // namespace
}  // namespace talvek
