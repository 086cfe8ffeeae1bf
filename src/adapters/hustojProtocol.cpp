// HUSTOJ's special-judge protocol, as its judge_client runs a problem's
// data/<id>/spj (or tpj, which it calls the same way):
//
//   spj in answer output
//
// the answer second and the contestant's output third. Standard error is
// appended to the run's diff.out, which HUSTOJ stores and shows the
// submitter with the verdict; standard output is not read. The exit status
// is the verdict: 0 accepted, 1 wrong answer, 2 presentation error and 3
// runtime error; any other is a wrong answer.
#include <string>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterPrograms.hpp"
#include "adapters/adapterRun.hpp"
#include "platform/system.hpp"

namespace {

constexpr int acceptedStatus = 0;
constexpr int wrongAnswerStatus = 1;
// HUSTOJ has no verdict for a checker that fails. Its own comparison calls
// an answer file that cannot be opened a runtime error, as it does a
// problem with no test data or a missing answer file, and testlib's fail
// exits 3 too: a runtime error is how HUSTOJ shows a judge's fault.
constexpr int judgeFaultStatus = 3;

constexpr char outOfMemoryLine[] = "talvekHustoj: out of memory\n";

int judgeFault(const std::string& message) {
    talvek::writeAll(talvek::platform::standardError, "talvekHustoj: " + message + "\n");
    return judgeFaultStatus;
}

int judge(int argc, char** argv) {
    if (argc != 4) return judgeFault("usage: talvekHustoj in answer output");
    const char* correctPath = argv[2];
    const char* outputPath = argv[3];

    // HUSTOJ's own comparison reads a byte order mark as text, so the
    // output is judged as it stands.
    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::AdapterCheck check = talvek::checkForAdapter(correctPath, outputPath, report);
    if (check.verdict == talvek::Verdict::judgeError) return judgeFault(check.judgeError);

    // The submitter reads diff.out, so the message names the case that
    // failed and how, never a pair of the correct output. An output that
    // ends early or goes on after the last case is a wrong answer, as in
    // HUSTOJ's own comparison, where a presentation error is an output
    // that differs only in blanks.
    if (!talvek::writeAll(talvek::platform::standardError, talvek::contestantText(check) + '\n')) {
        return judgeFaultStatus;
    }
    return check.verdict == talvek::Verdict::accepted ? acceptedStatus : wrongAnswerStatus;
}

}  // namespace

// The names are the protocol's own, above, not those of namespace talvek,
// which a definition of its member would find first.
const talvek::AdapterProgram talvek::hustojProgram{::judge, ::outOfMemoryLine, ::judgeFaultStatus, nullptr};
