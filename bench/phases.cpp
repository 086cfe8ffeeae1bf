// Times the two phases of judging the first case of two files, in process,
// as the run does them, and prints the median of each over several runs in
// milliseconds: loading the correct case (reading, parsing and sealing the
// table) and judging the output's case (its reading and parsing included):
//   phases RUNS CORRECT OUTPUT [steps]
// With `steps`, it then accounts for the judge phase: the output is judged
// again, RUNS times, by passes that each add one part of the judging to the
// one before (reading its lines; scanning their pairs; the order check; the
// hash, partition and home cell; the prefetch and the pipeline's ring; the
// probe; the run's own judging, findings and sweep included), interleaved
// round by round, and each part's cost is the difference of the minima, in
// ms and in ns per pair of the output.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "input/pairInputInline.hpp"
#include "judging/caseJudging.hpp"
#include "judging/lineOrder.hpp"
#include "judging/pairTable.hpp"
#include "platform/system.hpp"
#include "report/report.hpp"

namespace {

using namespace talvek;

double milliseconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The parts of the judge phase, each pass doing those up to its own.
enum Step { lines, scan, order, hash, prefetch, probe, judge, stepCount };
constexpr const char* stepNames[stepCount] = {"lines", "scan", "order", "hash", "prefetch", "probe", "judge"};

// One pass over the output's lines up to `step`, folding what it computes
// into a sum so that no part is left out; `pairs` counts the pairs.
template <Step step>
std::uint64_t judgePass(InputReader& output, std::int32_t lineCount, PairTable& table, LineBuffer& buffer,
                        std::uint64_t& pairs) {
    constexpr std::size_t lag = 32;
    const SealedView view = viewOf(table);
    std::uint64_t sum = 0;
    std::size_t matched = 0;
    LineOrderCheck lineOrder{};
    Probe ring[lag];
    std::size_t pushed = 0;
    TextView line;
    for (std::int32_t i = 0; i < lineCount; ++i) {
        if (!readLine(output, buffer, line)) break;
        if (step == lines) {
            sum += line.size();
            continue;
        }
        lineOrder.startLine();
        scanLinePairs(
            line,
            [&](PairKey key) {
                ++pairs;
                // In the judging loop's order: the oldest pair's slot is
                // taken first, and the pair is dead once it is hashed.
                const std::size_t slot = pushed % lag;
                if (step >= prefetch) {
                    if (pushed >= lag) {
                        if (step == prefetch) sum += ring[slot].cell;
                        if (step == probe) sum += matchPair(view, ring[slot], matched);
                    }
                }
                if (step == scan) {
                    sum += static_cast<std::uint32_t>(key.larger) * std::uint64_t{3} +
                           static_cast<std::uint32_t>(key.smaller);
                } else {
                    sum += lineOrder.goesDown(key);
                    lineOrder.previous = key;
                }
                if (step >= hash) {
                    const Probe next = probeFor(view, key);
                    if (step == hash) {
                        sum += next.cell;
                    } else {
                        prefetchProbe(view, next);
                        ring[slot] = next;
                        ++pushed;
                    }
                }
            },
            [&](TextView token) { sum += token.size(); });
    }
    for (std::size_t i = pushed < lag ? 0 : pushed - lag; i < pushed; ++i) {
        if (step == prefetch) sum += ring[i % lag].cell;
        if (step == probe) sum += matchPair(view, ring[i % lag], matched);
    }
    // As the run does, so that the judge pass after it, finding every pair
    // of a correct answer named already, has no sweep either.
    table.matched += matched;
    return sum + matched;
}

using JudgePass = std::uint64_t (*)(InputReader&, std::int32_t, PairTable&, LineBuffer&, std::uint64_t&);
constexpr JudgePass judgePasses[probe + 1] = {judgePass<lines>, judgePass<scan>, judgePass<order>,
                                              judgePass<hash>, judgePass<prefetch>, judgePass<probe>};

int accountForJudging(int runs, const char* correctPath, const char* outputPath, LineBuffer& buffer,
                      FindingSink& findings) {
    auto correct = openInputFile(correctPath);
    if (!correct.present) return 1;
    auto table = std::make_unique<PairTable>();
    table->seed = platform::randomSeed();
    const auto correctLines = readCount(correct.value);
    if (!correctLines.present) return 1;
    clearTable(*table);
    if (loadCorrectCase(correct.value, correctLines.value, *table, buffer).status != LoadStatus::loaded) return 1;
    std::vector<double> times[stepCount];
    std::uint64_t pairs = 0;
    std::uint64_t sum = 0;
    for (int run = 0; run < runs; ++run) {
        for (int step = 0; step < stepCount; ++step) {
            auto output = openInputFile(outputPath);
            if (!output.present) return 1;
            pairs = 0;
            const auto start = std::chrono::steady_clock::now();
            const auto outputLines = readCount(output.value);
            if (!outputLines.present) return 1;
            if (step == judge) {
                sum += static_cast<std::uint64_t>(
                    judgeOutputCase(output.value, correctLines.value, outputLines.value, *table, buffer, findings));
            } else {
                sum += judgePasses[step](output.value, outputLines.value, *table, buffer, pairs);
            }
            times[step].push_back(milliseconds(start));
        }
    }
    // The last pass counted no pairs; the one before it counted them all.
    pairs = 0;
    {
        auto output = openInputFile(outputPath);
        const auto outputLines = readCount(output.value);
        sum += judgePasses[scan](output.value, outputLines.value, *table, buffer, pairs);
    }
    std::printf("judge phase by part (min ms of %d interleaved runs; the part's own ms and ns per pair of %llu)\n",
                runs, static_cast<unsigned long long>(pairs));
    double before = 0;
    for (int step = 0; step < stepCount; ++step) {
        const double least = *std::min_element(times[step].begin(), times[step].end());
        std::printf("  %-8s %8.2f  %+8.2f  %+6.2f ns\n", stepNames[step], least, least - before,
                    (least - before) * 1e6 / static_cast<double>(std::max<std::uint64_t>(pairs, 1)));
        before = least;
    }
    std::fprintf(stderr, "(%llu)\n", static_cast<unsigned long long>(sum));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool steps = argc == 5 && std::strcmp(argv[4], "steps") == 0;
    if (argc != 4 && !steps) {
        std::fprintf(stderr, "usage: %s RUNS CORRECT OUTPUT [steps]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> load, judge;
    const auto buffer = uninitialized<LineBuffer>();
    ReportSink report = fdReport(platform::openForWriting("/dev/null"));
    FindingSink findings{report, {}};
    for (int run = 0; run < runs; ++run) {
        auto correct = openInputFile(argv[2]);
        auto output = openInputFile(argv[3]);
        if (!correct.present || !output.present) {
            std::fprintf(stderr, "phases: cannot open the inputs\n");
            return 1;
        }
        auto table = std::make_unique<PairTable>();
        table->seed = platform::randomSeed();
        auto start = std::chrono::steady_clock::now();
        const auto correctLines = readCount(correct.value);
        if (!correctLines.present) return 1;
        clearTable(*table);
        if (loadCorrectCase(correct.value, correctLines.value, *table, *buffer).status != LoadStatus::loaded) return 1;
        load.push_back(milliseconds(start));
        start = std::chrono::steady_clock::now();
        const auto outputLines = readCount(output.value);
        if (!outputLines.present) return 1;
        judgeOutputCase(output.value, correctLines.value, outputLines.value, *table, *buffer, findings);
        judge.push_back(milliseconds(start));
    }
    std::printf("load %.2f  judge %.2f  (median ms of %d runs)\n", median(load), median(judge), runs);
    if (steps && accountForJudging(runs, argv[2], argv[3], *buffer, findings) != 0) {
        std::fprintf(stderr, "phases: cannot account for the judge phase\n");
        return 1;
    }
}
