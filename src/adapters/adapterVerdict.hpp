// The verdict the judge-system adapters share, and the one-line messages
// they build from a run's result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/vocabulary.hpp"
#include "checkRun.hpp"
#include "report/messages.hpp"

namespace talvek {

enum class Verdict {
    accepted,     // every case got a correct verdict, a correct file with no cases included
    wrongAnswer,  // a case got a wrong verdict, or the output ended before a case
    judgeError,   // the correct file is broken, or the run could not finish
};

Verdict adapterVerdict(const RunResult& result);

// The first case that did not get a correct verdict; caseNumber is 0 when
// there is none.
struct FirstFailure {
    std::int64_t caseNumber = 0;
    std::int64_t incorrect = 0;  // 0 when the output ended before the case
    bool prematureEnd = false;
};

FirstFailure firstFailure(const RunResult& result);

// The messages below are printable ASCII on one line, without a line end.

// "1 case" or "N cases": how many cases the correct file had.
std::string caseCountText(const RunResult& result);
// "case 2: 5 incorrects" or "case 3: premature end of output".
std::string failureText(const RunResult& result);
// "text after case 2, the last case": an accepting run whose output goes on;
// "text where the correct file has no case" when it had none.
std::string textAfterLastCaseText(const RunResult& result);
// The failure text with the run's first finding: "case 2 (5 incorrects):
// Incorrect output. 3-2 not in output." It shows an expected pair, so it is
// meant for judges and for judge systems that show checker messages.
std::string failureDetailText(const RunResult& result);
// Why a run ended in a judge error, naming the correct file.
std::string judgeErrorText(const RunResult& result, TextView correctPath);
std::string unopenableText(TextView correctPath);
// A correct file whose first text is not a count.
std::string noFirstCountText(TextView correctPath);

// A path made safe for a message, cut well before any message limit.
std::string printablePath(TextView path);

}  // namespace talvek
