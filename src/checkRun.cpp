#include "checkRun.hpp"

#include <memory>

#include "judging/caseJudging.hpp"
#include "judging/pairTable.hpp"

namespace talvek {

namespace {

RunEnd finish(ReportSink& report, RunEnd end) {
    flush(report);
    return report.failed ? RunEnd::reportFailed : end;
}

}  // namespace

RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report) {
    RunResult result;
    const auto buffer = std::make_unique<LineBuffer>();
    for (;;) {
        const auto correctLineCount = readCount(correct);
        if (!correctLineCount) {
            result.end = finish(report, RunEnd::correctFileEnded);
            return result;
        }
        ++result.casesBegun;
        put(report, "\n-----------------------------\nTest Case ");
        putInt(report, result.casesBegun);
        put(report, "\n");

        PairTable table;
        const LoadResult load = loadCorrectCase(correct, *correctLineCount, table, *buffer);
        if (load.status == LoadStatus::invalidToken) {
            put(report, "invalid correct file: ");
            putTokenDisplay(report, load.badToken);
            put(report, " is not a pair\n");
            result.end = finish(report, RunEnd::invalidCorrectFile);
            return result;
        }
        if (load.status == LoadStatus::outOfMemory) {
            table = PairTable{};
            put(report, "out of memory\n");
            result.end = finish(report, RunEnd::outOfMemory);
            return result;
        }

        const auto outputLineCount = readCount(output);
        if (!outputLineCount) {
            put(report, "premature end of output\n");
            result.end = finish(report, RunEnd::prematureOutputEnd);
            return result;
        }
        const std::int64_t incorrect =
            judgeOutputCase(output, *correctLineCount, *outputLineCount, table, *buffer, report);
        if (report.failed) {
            result.end = RunEnd::reportFailed;
            return result;
        }
        if (incorrect != 0) {
            put(report, "### WRONG ANSWER: ");
            putInt(report, incorrect);
            put(report, " incorrects\n");
        } else {
            put(report, "### CORRECT ANSWER\n");
        }
        result.incorrectCounts.push_back(incorrect);
    }
}

void reportUsage(ReportSink& report, const char* programName) {
    put(report, "usage: ");
    put(report, programName);
    put(report, " <correct file>\n");
    flush(report);
}

void reportUnopenableCorrectFile(ReportSink& report, const char* path) {
    put(report, "cannot open correct file ");
    put(report, path);
    put(report, "\n");
    flush(report);
}

}  // namespace talvek
