#include "checkRun.hpp"

#include <memory>
#include <new>

#include "judging/caseJudging.hpp"
#include "judging/pairTable.hpp"
#include "platform/system.hpp"

namespace talvek {

namespace {

// A read error is never taken for the end of an input: the run ends with a
// message, and the case it cut short gets no verdict.
bool endsOnReadError(const InputReader& correct, const InputReader& output, ReportSink& report, RunEnd& end) {
    if (correct.failed) {
        putUnreadableCorrectFile(report, correct.path ? correct.path : "");
        end = RunEnd::correctFileUnreadable;
        return true;
    }
    if (output.failed) {
        putUnreadableOutput(report);
        end = RunEnd::outputUnreadable;
        return true;
    }
    return false;
}

RunEnd runCases(InputReader& correct, InputReader& output, FindingSink& findings, std::uint64_t seed,
                RunResult& result) {
    ReportSink& report = findings.report;
    const auto buffer = uninitialized<LineBuffer>();
    const auto table = std::make_unique<PairTable>();
    table->seed = seed;
    CaseHeader header;
    RunEnd end = RunEnd::correctFileEnded;
    for (;;) {
        const auto correctLineCount = readCount(correct);
        if (!correctLineCount.present) {
            endsOnReadError(correct, output, report, end);
            return end;
        }
        ++result.casesBegun;
        putNextCaseHeader(report, header);

        clearTable(*table);
        const LoadResult load = loadCorrectCase(correct, correctLineCount.value, *table, *buffer);
        if (load.status == LoadStatus::invalidToken) {
            putInvalidCorrectFile(report, load.badToken);
            return RunEnd::invalidCorrectFile;
        }
        if (endsOnReadError(correct, output, report, end)) return end;

        const auto outputLineCount = readCount(output);
        if (endsOnReadError(correct, output, report, end)) return end;
        if (!outputLineCount.present) {
            putPrematureEnd(report);
            return RunEnd::prematureOutputEnd;
        }
        const std::int64_t incorrect =
            judgeOutputCase(output, correctLineCount.value, outputLineCount.value, *table, *buffer, findings);
        if (endsOnReadError(correct, output, report, end)) return end;
        if (report.failed) return RunEnd::reportFailed;
        ++result.casesJudged;
        putVerdict(report, incorrect);
        if (incorrect == 0) {
            ++result.casesCorrect;
        } else if (result.firstFailedCase == 0) {
            result.firstFailedCase = result.casesBegun;
            result.firstFailedIncorrect = incorrect;
        }
    }
}

// Ends the report: the out-of-memory message when memory ran out, then the
// last piece. A writer that runs out of memory itself gets one more try,
// with the message; true when memory ran out at any point.
bool finishReport(ReportSink& report, bool outOfMemory) {
    bool messagePut = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (outOfMemory && !messagePut) {
                putOutOfMemory(report);
                messagePut = true;
            }
            flush(report);
            return outOfMemory;
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    report.failed = true;
    return true;
}

}  // namespace

RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report, std::uint64_t seed) {
    RunResult result;
    FindingSink findings{report, {}};
    // Memory may run out anywhere: while a case is loaded or judged, or while
    // a writer keeps the report. The run then ends with a message of its
    // own, never with an exception.
    bool outOfMemory = false;
    try {
        result.end = runCases(correct, output, findings, seed, result);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (finishReport(report, outOfMemory)) {
        result.end = RunEnd::outOfMemory;
    } else if (report.failed) {
        result.end = RunEnd::reportFailed;
    }
    result.firstFinding = findings.first;
    return result;
}

RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report) {
    return runCheck(correct, output, report, platform::randomSeed());
}

}  // namespace talvek
