// The run: the loop over the cases of the correct file, in step with the
// judged output, with each case's header and verdict line.
#pragma once

#include <cstdint>

#include "input/pairInput.hpp"
#include "report/messages.hpp"
#include "report/report.hpp"

namespace talvek {

enum class RunEnd {
    correctFileEnded,       // the normal end: the correct file has no further count
    prematureOutputEnd,     // the output had no count for a case
    invalidCorrectFile,     // a token of the correct file is not a pair
    outOfMemory,            // memory ran out
    correctFileUnreadable,  // a read of the correct file failed
    outputUnreadable,       // a read of the judged output failed
    reportFailed,           // the report could not be written
};

// What the adapters need of a run, in a size that never grows with the
// number of cases.
struct RunResult {
    // Cases whose header was printed, a case without a verdict included.
    std::int64_t casesBegun = 0;
    // Cases that got a verdict line, and those of them that were correct.
    std::int64_t casesJudged = 0;
    std::int64_t casesCorrect = 0;
    // The first case with a wrong-answer verdict (0 when there was none) and
    // its incorrect count.
    std::int64_t firstFailedCase = 0;
    std::int64_t firstFailedIncorrect = 0;
    RunEnd end = RunEnd::correctFileEnded;
    // The first finding line of the run, line end included; empty when there
    // was none. It belongs to the first failed case, or to the case that a
    // premature end or a read error cut short.
    LineText firstFinding;
};

// Judges `output` against `correct`, writing the report to `report` (and
// flushing it before returning). The pair table's hash is seeded with
// `seed`; the report does not depend on it.
RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report, std::uint64_t seed);

// The same with a seed from the system's random source.
RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report);

}  // namespace talvek
