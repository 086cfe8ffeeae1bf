// talvekValidator input_file answer_file feedback_dir [ignored...] < team_output
//
// An output validator for the problem package format: exits 42 when the
// team output is accepted and 43 when it is not, with the report in
// feedback_dir/judgemessage.txt and a one-line summary in
// feedback_dir/teammessage.txt. A broken answer file exits 1, with its
// message in feedback_dir/judgeerror.txt too. PC^2 takes its verdict from
// feedback_dir/judgement.txt, which names the judgement, and keeps
// feedback_dir/judgementdetails.txt, written for a rejection, for its
// judges.
#include <string>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterPrograms.hpp"
#include "base/vocabulary.hpp"
#include "platform/system.hpp"

namespace {

using talvek::TextView;

constexpr int acceptedStatus = 42;
constexpr int wrongAnswerStatus = 43;
constexpr int judgeErrorStatus = 1;

constexpr std::size_t judgeMessageLimit = 48 * 1024;

// PC^2 matches judgement.txt, trimmed and in any case, against the names of
// the contest's judgements, and takes a name it does not find for its third
// judgement, "No - Run-time Error" by default. It counts a run as solved
// only for "accepted", and "No - Wrong Answer" is its own default name for
// a rejection. The other judge systems ignore the file.
constexpr char acceptedJudgement[] = "accepted\n";
constexpr char rejectedJudgement[] = "No - Wrong Answer\n";

int judgeError(TextView message) {
    talvek::writeAll(talvek::platform::standardError, "talvekValidator: " + std::string(message) + "\n");
    return judgeErrorStatus;
}

// A feedback file that cannot be written is a judge error: the judge would
// otherwise see a verdict without the report behind it.
bool writeFeedback(TextView directory, TextView name, TextView text) {
    const std::string path = talvek::joinPath(directory, name);
    if (talvek::writeFile(path, text)) return true;
    judgeError("cannot write feedback file " + talvek::printablePath(path));
    return false;
}

// DOMjudge, BAPCtools and Hydro show a failed validator's judgeerror.txt,
// where standard error may reach no one. No judgement.txt is written, so
// that no judge system takes a verdict from a run that gave none.
int judgeErrorWithFeedback(TextView feedbackDir, const std::string& message) {
    writeFeedback(feedbackDir, "judgeerror.txt", message + "\n");
    return judgeError(message);
}

int judge(int argc, char** argv) {
    if (argc < 4) {
        return judgeError("usage: talvekValidator input_file answer_file feedback_dir [ignored...] < team_output");
    }
    const char* answerPath = argv[2];
    const TextView feedbackDir = argv[3];

    talvek::CappedReport judgeMessage;
    judgeMessage.limit = judgeMessageLimit;
    talvek::ReportSink report = talvek::customReport(talvek::appendCapped, &judgeMessage);
    auto output = talvek::fdInput(talvek::platform::standardInput);
    const talvek::AdapterCheck check = talvek::checkForAdapter(answerPath, output, report);
    if (!check.correctOpened) return judgeErrorWithFeedback(feedbackDir, check.judgeError);

    // The judge message is written on a judge error too: it shows where the
    // answer file went wrong.
    if (!writeFeedback(feedbackDir, "judgemessage.txt", talvek::cappedText(judgeMessage))) return judgeErrorStatus;
    if (check.verdict == talvek::Verdict::judgeError) return judgeErrorWithFeedback(feedbackDir, check.judgeError);

    // The team sees which case failed and how badly, never the pairs; the
    // judgement's details, which PC^2 keeps for its judges alone, show the
    // run's first finding. PC^2 joins a file's lines without a break, so
    // each file is one line.
    const bool accepted = check.verdict == talvek::Verdict::accepted;
    const std::string teamMessage = talvek::contestantText(check);
    if (!writeFeedback(feedbackDir, "teammessage.txt", teamMessage + '\n')) return judgeErrorStatus;
    if (!writeFeedback(feedbackDir, "judgement.txt", accepted ? acceptedJudgement : rejectedJudgement)) {
        return judgeErrorStatus;
    }
    if (!accepted) {
        const std::string details =
            check.textAfterLastCase ? teamMessage : talvek::failureDetailText(check.result);
        if (!writeFeedback(feedbackDir, "judgementdetails.txt", details + '\n')) return judgeErrorStatus;
    }
    return accepted ? acceptedStatus : wrongAnswerStatus;
}

}  // namespace

// The names are the protocol's own, above, not those of namespace talvek,
// which a definition of its member would find first.
const talvek::AdapterProgram talvek::validatorProgram{::judge, "talvekValidator: out of memory\n", ::judgeErrorStatus,
                                                     nullptr};
