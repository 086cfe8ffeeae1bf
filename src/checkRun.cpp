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
        put(report, "cannot read correct file ");
        put(report, correct.path ? correct.path : "");
        put(report, "\n");
        end = RunEnd::correctFileUnreadable;
        return true;
    }
    if (output.failed) {
        put(report, "cannot read judged output\n");
        end = RunEnd::outputUnreadable;
        return true;
    }
    return false;
}

RunEnd runCases(InputReader& correct, InputReader& output, ReportSink& report, std::uint64_t seed,
                RunResult& result) {
    const auto buffer = uninitialized<LineBuffer>();
    const auto table = std::make_unique<PairTable>();
    table->seed = seed;
    CaseHeader header = makeCaseHeader();
    RunEnd end = RunEnd::correctFileEnded;
    for (;;) {
        const auto correctLineCount = readCount(correct);
        if (!correctLineCount) {
            endsOnReadError(correct, output, report, end);
            return end;
        }
        ++result.casesBegun;
        put(report, nextCaseHeader(header));

        clearTable(*table);
        const LoadResult load = loadCorrectCase(correct, *correctLineCount, *table, *buffer);
        if (load.status == LoadStatus::invalidToken) {
            LineText line;
            put(report, line.add("invalid correct file: ").addToken(load.badToken).add(" is not a pair\n").view());
            return RunEnd::invalidCorrectFile;
        }
        if (endsOnReadError(correct, output, report, end)) return end;

        const auto outputLineCount = readCount(output);
        if (endsOnReadError(correct, output, report, end)) return end;
        if (!outputLineCount) {
            put(report, "premature end of output\n");
            return RunEnd::prematureOutputEnd;
        }
        const std::int64_t incorrect =
            judgeOutputCase(output, *correctLineCount, *outputLineCount, *table, *buffer, report);
        if (endsOnReadError(correct, output, report, end)) return end;
        if (report.failed) return RunEnd::reportFailed;
        ++result.casesJudged;
        if (incorrect != 0) {
            put(report, "### WRONG ANSWER: ");
            putInt(report, incorrect);
            put(report, " incorrects\n");
            if (result.firstFailedCase == 0) {
                result.firstFailedCase = result.casesBegun;
                result.firstFailedIncorrect = incorrect;
            }
        } else {
            put(report, "### CORRECT ANSWER\n");
            ++result.casesCorrect;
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
                put(report, "out of memory\n");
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
    report.firstFinding.size = 0;
    // Memory may run out anywhere: while a case is loaded or judged, or while
    // a writer keeps the report. The run then ends with a message of its
    // own, never with an exception.
    bool outOfMemory = false;
    try {
        result.end = runCases(correct, output, report, seed, result);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (finishReport(report, outOfMemory)) {
        result.end = RunEnd::outOfMemory;
    } else if (report.failed) {
        result.end = RunEnd::reportFailed;
    }
    result.firstFinding = report.firstFinding;
    return result;
}

RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report) {
    return runCheck(correct, output, report, platform::randomSeed());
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
