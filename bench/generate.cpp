// Writes the benchmark inputs: `generate SHAPE CORRECT OUTPUT [PAIRS]`.
//   1  one case, 2,000,000 distinct pairs (or PAIRS) on lines of 100, a
//      correct answer; the correct file shuffled and each pair in random
//      orientation
//   2  100,000 small cases, each answered correctly
//   3  a small case against 2,000,000 pairs none of which is in it, each
//      going down against the pair before it
//   4  a one-pair case
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Pair {
    long larger;
    long smaller;
};

struct Writer {
    std::FILE* file;
    std::string pending;
    void text(const std::string& s) {
        pending += s;
        if (pending.size() > (1 << 20)) flush();
    }
    void pair(Pair p, bool flipped) {
        text(flipped ? std::to_string(p.smaller) + "-" + std::to_string(p.larger)
                     : std::to_string(p.larger) + "-" + std::to_string(p.smaller));
    }
    void flush() {
        std::fwrite(pending.data(), 1, pending.size(), file);
        pending.clear();
    }
};

// Pairs that ascend in both components, so that any run of them in order
// keeps the line order rule.
std::vector<Pair> ascendingPairs(std::size_t count, std::mt19937_64& random) {
    std::vector<Pair> pairs(count);
    for (std::size_t i = 0; i < count; ++i) {
        const long larger = static_cast<long>(i) * 3 + static_cast<long>(random() % 3);
        const long smaller = std::min(larger, static_cast<long>(i) * 2 + static_cast<long>(random() % 2));
        pairs[i] = {larger, smaller};
    }
    return pairs;
}

// One case: the correct file holds the pairs shuffled and flipped at random,
// the output holds them in order, both over the same number of lines.
void writeCase(const std::vector<Pair>& pairs, std::size_t lines, Writer& correct, Writer& output,
               std::mt19937_64& random) {
    std::vector<Pair> shuffled = pairs;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    const std::size_t perLine = (pairs.size() + lines - 1) / lines;
    const auto writeLines = [&](Writer& writer, const std::vector<Pair>& list, bool randomFlip) {
        writer.text(std::to_string(lines) + "\n");
        for (std::size_t line = 0; line < lines; ++line) {
            for (std::size_t i = line * perLine; i < std::min(list.size(), (line + 1) * perLine); ++i) {
                if (i != line * perLine) writer.text(" ");
                writer.pair(list[i], randomFlip && random() % 2);
            }
            writer.text("\n");
        }
    };
    writeLines(correct, shuffled, true);
    writeLines(output, pairs, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s SHAPE CORRECT OUTPUT [PAIRS]\n", argv[0]);
        return 2;
    }
    std::mt19937_64 random(12345);
    Writer correct{std::fopen(argv[2], "wb"), {}};
    Writer output{std::fopen(argv[3], "wb"), {}};
    if (!correct.file || !output.file) {
        std::perror("generate");
        return 1;
    }
    switch (std::atoi(argv[1])) {
        case 1: {
            const std::size_t pairs = argc == 5 ? std::strtoull(argv[4], nullptr, 10) : 2'000'000;
            writeCase(ascendingPairs(pairs, random), (pairs + 99) / 100, correct, output, random);
            break;
        }
        case 2:
            for (int c = 0; c < 100'000; ++c) {
                writeCase(ascendingPairs(1 + random() % 12, random), 1 + random() % 3, correct, output, random);
            }
            break;
        case 3: {
            correct.text("1\n1-2\n");
            const long lines = 20'000, perLine = 100;
            output.text(std::to_string(lines) + "\n");
            for (long line = 0; line < lines; ++line) {
                for (long i = 1; i <= perLine; ++i) {
                    if (i != 1) output.text(" ");
                    output.pair({-i - line, -i - line}, false);
                }
                output.text("\n");
            }
            break;
        }
        case 4:
            correct.text("1\n1-2\n");
            output.text("1\n2-1\n");
            break;
        default: std::fprintf(stderr, "unknown shape %s\n", argv[1]); return 2;
    }
    correct.flush();
    output.flush();
    std::fclose(correct.file);
    std::fclose(output.file);
    return 0;
}
