// Lemon's special-judge protocol, which LemonLime keeps as its Lemon mode:
//
//   spj input_file user_output answer_file full_score score_file message_file
//
// The special judge writes the score, from 0 to full_score, to score_file
// and a message to message_file, then exits 0; a non-zero exit is the
// special judge's failure, and Lemon then reads neither file. This one
// writes full_score when the output is accepted and 0 when it is not, and a
// broken answer file, or a wrong command line, exits 1 with the reason on
// standard error: Lemon reports a special-judge run-time error, never a
// verdict.
#include <climits>
#include <string>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterPrograms.hpp"
#include "adapters/adapterRun.hpp"
#include "platform/system.hpp"

namespace {

// Lemon's side of the convention, as its judging thread reads it: the exit
// status first (any but 0 is the special judge's failure), then the score
// as a decimal int, then the message file, whole. Lemon removes both files
// after each test.
constexpr int judgedStatus = 0;
constexpr int judgeErrorStatus = 1;
constexpr int maxFullScore = INT_MAX;

constexpr char outOfMemoryLine[] = "talvekLemon: out of memory\n";

constexpr char usage[] =
    "usage: talvekLemon input_file user_output answer_file full_score score_file message_file";

int judgeError(const std::string& message) {
    talvek::writeAll(talvek::platform::standardError, "talvekLemon: " + message + "\n");
    return judgeErrorStatus;
}

// Lemon passes the full score as it prints an int: decimal digits alone.
// Anything else came from no Lemon, and guessing at it could award a score
// that was never meant.
bool readFullScore(const char* text, int& fullScore) {
    if (*text == '\0') return false;
    long long value = 0;
    for (const char* digit = text; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return false;
        value = value * 10 + (*digit - '0');
        if (value > maxFullScore) return false;
    }
    fullScore = static_cast<int>(value);
    return true;
}

int judge(int argc, char** argv) {
    if (argc != 7) return judgeError(usage);
    const char* outputPath = argv[2];
    const char* answerPath = argv[3];
    const char* scorePath = argv[5];
    const char* messagePath = argv[6];
    int fullScore = 0;
    if (!readFullScore(argv[4], fullScore)) {
        return judgeError("full_score is not a whole number from 0 to " + std::to_string(maxFullScore) + ": \"" +
                          talvek::printablePath(argv[4]) + "\"");
    }

    // The output is judged as it stands, a byte order mark included: Lemon
    // hands over the file the program wrote, and its own comparisons skip
    // no mark either.
    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::AdapterCheck check = talvek::checkForAdapter(answerPath, outputPath, report);
    if (check.verdict == talvek::Verdict::judgeError) return judgeError(check.judgeError);

    // Lemon shows the message as rich text and exports it into a link of an
    // HTML page, escaping neither, so it holds no byte of the output.
    if (!talvek::writeFile(messagePath, talvek::contestantText(check))) {
        return judgeError("cannot write message file " + talvek::printablePath(messagePath));
    }
    // The score goes last: a host that reads it whatever the exit status
    // finds one only when the message stands beside it.
    const int score = check.verdict == talvek::Verdict::accepted ? fullScore : 0;
    if (!talvek::writeFile(scorePath, std::to_string(score) + "\n")) {
        return judgeError("cannot write score file " + talvek::printablePath(scorePath));
    }
    return judgedStatus;
}

}  // namespace

// The names are the protocol's own, above, not those of namespace talvek,
// which a definition of its member would find first.
const talvek::AdapterProgram talvek::lemonProgram{::judge, ::outOfMemoryLine, ::judgeErrorStatus, nullptr};
