// Times the two phases of judging the first case of two files, in process,
// as the run does them, and prints the median of each over several runs in
// milliseconds: loading the correct case (reading, parsing and sealing the
// table) and judging the output's case (its reading and parsing included):
//   phases RUNS CORRECT OUTPUT
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "input/pairInput.hpp"
#include "judging/caseJudging.hpp"
#include "judging/pairTable.hpp"
#include "platform/system.hpp"
#include "report/report.hpp"

namespace {

double milliseconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS CORRECT OUTPUT\n", argv[0]);
        return 2;
    }
    using namespace talvek;
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> load, judge;
    const auto buffer = uninitialized<LineBuffer>();
    ReportSink report = fdReport(platform::openForWriting("/dev/null"));
    FindingSink findings{report, {}};
    for (int run = 0; run < runs; ++run) {
        auto correct = openInputFile(argv[2]);
        auto output = openInputFile(argv[3]);
        if (!correct || !output) {
            std::fprintf(stderr, "phases: cannot open the inputs\n");
            return 1;
        }
        auto table = std::make_unique<PairTable>();
        table->seed = platform::randomSeed();
        auto start = std::chrono::steady_clock::now();
        const auto correctLines = readCount(*correct);
        if (!correctLines) return 1;
        clearTable(*table);
        if (loadCorrectCase(*correct, *correctLines, *table, *buffer).status != LoadStatus::loaded) return 1;
        load.push_back(milliseconds(start));
        start = std::chrono::steady_clock::now();
        const auto outputLines = readCount(*output);
        if (!outputLines) return 1;
        judgeOutputCase(*output, *correctLines, *outputLines, *table, *buffer, findings);
        judge.push_back(milliseconds(start));
    }
    std::printf("load %.2f  judge %.2f  (median ms of %d runs)\n", median(load), median(judge), runs);
}
