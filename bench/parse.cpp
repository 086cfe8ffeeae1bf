// The parse-only yardstick of bench/scale.sh: reads both files with the
// checker's own reader, case by case, parses every pair and does nothing
// else with them but fold them into a sum, which it prints so that no pass
// is left out:
//   parse CORRECT OUTPUT
#include <cstdint>
#include <cstdio>

#include "input/pairInputInline.hpp"
#include "platform/system.hpp"

namespace {

std::uint64_t parseAll(talvek::InputReader& input, talvek::LineBuffer& buffer) {
    using namespace talvek;
    std::uint64_t sum = 0;
    TextView line;
    for (Maybe<std::int32_t> lines = readCount(input); lines.present; lines = readCount(input)) {
        for (std::int32_t i = 0; i < lines.value; ++i) {
            if (!readLine(input, buffer, line)) break;
            scanLinePairs(
                line,
                [&](PairKey key) {
                    sum += static_cast<std::uint32_t>(key.larger) * std::uint64_t{3} +
                           static_cast<std::uint32_t>(key.smaller);
                },
                [&](TextView token) { sum += token.size(); });
        }
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CORRECT OUTPUT\n", argv[0]);
        return 2;
    }
    using namespace talvek;
    const auto buffer = uninitialized<LineBuffer>();
    auto correct = openInputFile(argv[1]);
    auto output = openInputFile(argv[2]);
    if (!correct.present || !output.present) {
        std::fprintf(stderr, "parse: cannot open the inputs\n");
        return 1;
    }
    const std::uint64_t sum = parseAll(correct.value, *buffer) + parseAll(output.value, *buffer);
    std::printf("%llu\n", static_cast<unsigned long long>(sum));
    return correct.value.failed || output.value.failed;
}
