// SYZOJ's special-judge protocol, as its judge (judge-v3) runs one, and
// LibreOJ's legacy interface and Hydro's syzoj checker type after it:
//
//   spj    (no arguments, in a folder holding input, user_out and answer)
//
// Standard output is the score, 0 to 100, and standard error the message.
// This one prints 100 when user_out is accepted and 0 when it is not, then
// exits 0. A broken answer file, or any argument, exits 1 with the reason
// on standard output in place of a score, so that the host reports a
// judgement failure that names it.
#include <string>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterPrograms.hpp"
#include "adapters/adapterRun.hpp"
#include "platform/system.hpp"

namespace {

// SYZOJ's side of the convention, as its judge reads it: the files by these
// names in the working folder, standard output taken for a number from 0
// to 100, and standard error, cut, for the message. SYZOJ reads no exit
// status, so a judge error must show on standard output, as text that is
// no number; Hydro, which speaks the same convention, fails the check on
// the exit status as well.
constexpr char outputPath[] = "user_out";
constexpr char answerPath[] = "answer";
constexpr int fullScore = 100;
constexpr int judgedStatus = 0;
constexpr int judgeErrorStatus = 1;

constexpr char outOfMemoryLine[] = "talvekSyzoj: out of memory\n";

int judgeError(const std::string& message) {
    talvek::writeAll(talvek::platform::standardOutput, "talvekSyzoj: " + message + "\n");
    return judgeErrorStatus;
}

bool reportOutOfMemory(int, char**) {
    talvek::platform::writeAll(talvek::platform::standardOutput, outOfMemoryLine, sizeof outOfMemoryLine - 1);
    return true;
}

int judge(int argc, char**) {
    if (argc != 1) {
        return judgeError("usage: talvekSyzoj, with no arguments, in a folder holding input, user_out and answer");
    }

    // The output is judged as it stands, a byte order mark included, as
    // SYZOJ's own comparison, diff, takes it.
    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::AdapterCheck check = talvek::checkForAdapter(answerPath, outputPath, report);
    if (check.verdict == talvek::Verdict::judgeError) return judgeError(check.judgeError);

    // The contestant sees the message, so it names no pair. The score goes
    // last, so that it stands only when the message does.
    if (!talvek::writeAll(talvek::platform::standardError, talvek::contestantText(check) + "\n")) {
        return judgeError("cannot write the message to standard error");
    }
    const int score = check.verdict == talvek::Verdict::accepted ? fullScore : 0;
    return talvek::writeAll(talvek::platform::standardOutput, std::to_string(score) + "\n") ? judgedStatus
                                                                                           : judgeErrorStatus;
}

}  // namespace

// The names are the protocol's own, above, not those of namespace talvek,
// which a definition of its member would find first.
const talvek::AdapterProgram talvek::syzojProgram{::judge, ::outOfMemoryLine, ::judgeErrorStatus, ::reportOutOfMemory};
