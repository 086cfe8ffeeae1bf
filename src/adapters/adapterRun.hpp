// The run every adapter makes, whatever its judge system: open the correct
// file, judge the output against it and map the result to a verdict, which
// for an accepting run also asks that nothing but blanks follow the last
// case in the output (the judge systems' own rule; talvekCheck never reads
// that far). An adapter's protocol reads its own arguments, calls
// checkForAdapter and reports the check; adapterMain runs it as the
// program's main, calling platform::prepareProcess() before anything else.
#pragma once

#include <string>

#include "adapters/adapterVerdict.hpp"
#include "checkRun.hpp"
#include "input/pairInput.hpp"
#include "report/report.hpp"

namespace talvek {

struct AdapterCheck {
    Verdict verdict = Verdict::judgeError;
    RunResult result;
    // False when the correct file could not be opened; nothing was judged.
    bool correctOpened = false;
    // False when the output file could not be opened; an empty output was
    // judged in its place. One that fails to be read is a judge error.
    bool outputOpened = false;
    // True when the run accepted every case but the output goes on past the
    // last one with text other than blanks, or has any such text where the
    // correct file has no case: the verdict is then a wrong answer, and the
    // report ends with the line that says so.
    bool textAfterLastCase = false;
    // True when the run ended for want of a count because the output had
    // ended there, rather than holding text where the count should stand.
    bool outputRanOut = false;
    // Why the verdict is a judge error, naming the correct file; printable.
    std::string judgeError;
};

// The bytes taken for blanks after the last case: the format's six, or
// testlib's four (space, tab, CR and LF), to which a vertical tab or a form
// feed is text.
enum class TrailingBlanks { format, testlib };

// How a judge system reads an output where its rules go past the format's.
struct OutputRules {
    // A UTF-8 byte order mark at the start of the output is skipped, as
    // testlib skips it, however the output's reads split it.
    bool skipsByteOrderMark = false;
    TrailingBlanks trailingBlanks = TrailingBlanks::format;
};

// Judges the output file at `outputPath`.
AdapterCheck checkForAdapter(const char* correctPath, const char* outputPath, ReportSink& report,
                             OutputRules rules = OutputRules{});
// Judges an output that is already open, such as standard input.
AdapterCheck checkForAdapter(const char* correctPath, InputReader& output, ReportSink& report);

// The verdict of a check that is not a judge error, on one line and naming
// no pair and no byte of the output, for hosts that show it to the
// contestant: "accepted: 2 cases", "case 2: 5 incorrects", "case 3:
// premature end of output" or "text after case 2, the last case".
std::string contestantText(const AdapterCheck& check);

// An adapter program's protocol (adapterPrograms.hpp). `judge` reads the
// program's arguments, checks and reports as the protocol says, and returns
// the exit status. Memory that runs out outside the run itself (while a
// message or a feedback file is made) ends it as a judge error too, with
// `judgeErrorStatus`: `reportOutOfMemory`, when given, reports it where the
// protocol wants it and returns true, and otherwise, or when it returns
// false, `outOfMemoryLine` goes to standard error. Both need no memory.
struct AdapterProgram {
    int (*judge)(int argc, char** argv);
    const char* outOfMemoryLine;
    int judgeErrorStatus;
    bool (*reportOutOfMemory)(int argc, char** argv);
};

// Runs an adapter's protocol as its main.
int adapterMain(const AdapterProgram& program, int argc, char** argv);

}  // namespace talvek
