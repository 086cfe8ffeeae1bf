// talvekCms input_file correct_output user_output
//
// CMS's checker protocol, which talvekCms speaks, and talvekTestlib too
// when it is built the way CMS's Polygon importer builds a package's
// checker: with the macro CMS defined, under which CMS's own testlib.h
// speaks this protocol in place of testlib's.
//
// Standard output is the outcome, 1.0 or 0.0. The first line of standard
// error is what the contestant sees: translate:success or translate:wrong,
// or with CMS_VERBOSE_FEEDBACK defined, as in CMS's testlib.h, a message of
// the same words in place of the stock text. A wrong answer adds an admin
// line, which the contestant never sees. The exit status is 0, or 1 when
// no outcome can be given: CMS reports an evaluation failure.
#include <string>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterPrograms.hpp"
#include "base/vocabulary.hpp"
#include "platform/system.hpp"

namespace talvek {

namespace {

constexpr int evaluationFailedStatus = 1;
constexpr char cmsOutOfMemoryLine[] = "talvekCms: out of memory\n";

int evaluationFailed(TextView message) {
    writeAll(platform::standardError, "talvekCms: " + std::string(message) + "\n");
    return evaluationFailedStatus;
}

int judge(int argc, char** argv, bool verboseFeedback) {
    // CMS passes exactly three arguments: with any other count, the files
    // may not be the ones these names stand for, so no outcome is given.
    if (argc != 4) return evaluationFailed("usage: talvekCms input_file correct_output user_output");

    // A user output that cannot be opened, a missing one say, is judged as
    // empty: the program wrote no answer. One that opens but fails to be
    // read is a judge error.
    ReportSink report = customReport(discardReport, nullptr);
    const AdapterCheck check = checkForAdapter(argv[2], argv[3], report);
    if (check.verdict == Verdict::judgeError) return evaluationFailed(check.judgeError);

    // CMS shows the first line of standard error to the contestant and
    // keeps later lines only when they are admin messages. Neither names a
    // pair of the correct output.
    const bool accepted = check.verdict == Verdict::accepted;
    const std::string failure = contestantText(check);
    std::string message;
    if (verboseFeedback) {
        message = accepted ? "OK " + caseCountText(check.result) : "Wrong Answer " + failure;
    } else {
        message = accepted ? "translate:success" : "translate:wrong";
    }
    message += '\n';
    if (!accepted) message += "ADMIN_MESSAGE: " + failure + "\n";
    const bool wrote = writeAll(platform::standardOutput, accepted ? "1.0\n" : "0.0\n") &&
                       writeAll(platform::standardError, message);
    return wrote ? 0 : evaluationFailedStatus;
}

int judgeTerse(int argc, char** argv) { return judge(argc, argv, false); }
int judgeVerbose(int argc, char** argv) { return judge(argc, argv, true); }

}  // namespace

const AdapterProgram cmsProgram{judgeTerse, cmsOutOfMemoryLine, evaluationFailedStatus, nullptr};
const AdapterProgram cmsVerboseProgram{judgeVerbose, cmsOutOfMemoryLine, evaluationFailedStatus, nullptr};

}  // namespace talvek
