#include "checkRun.hpp"

#include <memory>

#include "judging/caseJudging.hpp"
#include "judging/pairTable.hpp"

namespace talvek {

namespace {

RunEnd runCases(InputReader& correct, InputReader& output, ReportSink& report, RunResult& result) {
    const auto buffer = uninitialized<LineBuffer>();
    const auto table = std::make_unique<PairTable>();
    CaseHeader header = makeCaseHeader();
    for (;;) {
        const auto correctLineCount = readCount(correct);
        if (!correctLineCount) return RunEnd::correctFileEnded;
        ++result.casesBegun;
        put(report, nextCaseHeader(header));

        clearTable(*table);
        const LoadResult load = loadCorrectCase(correct, *correctLineCount, *table, *buffer);
        if (load.status == LoadStatus::invalidToken) {
            LineText line;
            put(report, line.add("invalid correct file: ").addToken(load.badToken).add(" is not a pair\n").view());
            return RunEnd::invalidCorrectFile;
        }
        if (load.status == LoadStatus::outOfMemory) {
            put(report, "out of memory\n");
            return RunEnd::outOfMemory;
        }

        const auto outputLineCount = readCount(output);
        if (!outputLineCount) {
            put(report, "premature end of output\n");
            return RunEnd::prematureOutputEnd;
        }
        const std::int64_t incorrect =
            judgeOutputCase(output, *correctLineCount, *outputLineCount, *table, *buffer, report);
        if (report.failed) return RunEnd::reportFailed;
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

}  // namespace

RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report) {
    RunResult result;
    report.firstFinding.clear();
    result.end = runCases(correct, output, report, result);
    flush(report);
    if (report.failed) result.end = RunEnd::reportFailed;
    result.firstFinding = std::move(report.firstFinding);
    return result;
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
