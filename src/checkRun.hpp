// The run: the loop over the cases of the correct file, in step with the
// judged output, with each case's header and verdict line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/pairInput.hpp"
#include "report/report.hpp"

namespace talvek {

enum class RunEnd {
    correctFileEnded,    // the normal end: the correct file has no further count
    prematureOutputEnd,  // the output had no count for a case
    invalidCorrectFile,  // a token of the correct file is not a pair
    outOfMemory,         // a case's table could not be filled
    reportFailed,        // the report could not be written
};

struct RunResult {
    // One entry per case that got a verdict line, in case order.
    std::vector<std::int64_t> incorrectCounts;
    // Cases whose header was printed, a case without a verdict included.
    std::int64_t casesBegun = 0;
    RunEnd end = RunEnd::correctFileEnded;
    // The first finding line of the run, empty when there was none.
    std::string firstFinding;
};

// Judges `output` against `correct`, writing the report to `report` (and
// flushing it before returning).
RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report);

// The run's own messages for the ways it can end before any case.
void reportUsage(ReportSink& report, const char* programName);
void reportUnopenableCorrectFile(ReportSink& report, const char* path);

}  // namespace talvek
