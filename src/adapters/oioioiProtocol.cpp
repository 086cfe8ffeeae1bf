// SIO2's checker protocol, as sioworkers' checker executor runs a package's
// prog/XXXchk program for OIOIOI:
//
//   chk in out hint
//
// in the input, out the contestant's output, hint the correct output.
// sioworkers splits standard output at line feeds: line 1 is OK for an
// accepted output and anything else (WRONG, by custom) for a wrong one,
// line 2 the comment OIOIOI shows beside the test's status, line 3 the
// percentage of the test's points, 100 when empty. An exit status of 2 or
// more is a checker failure: sioworkers raises SystemError with standard
// output and standard error in its text, and OIOIOI shows the submission
// as a system error, the failure report going to the admins.
#include <string>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterPrograms.hpp"
#include "adapters/adapterRun.hpp"
#include "platform/system.hpp"

namespace {

// Exit 0 with the verdict on standard output, as sioworkers reads 0 and 1
// alike; 3 is testlib's fail, and any status from 2 up is a checker failure.
constexpr int verdictStatus = 0;
constexpr int systemErrorStatus = 3;

constexpr char outOfMemoryLine[] = "talvekOioioi: out of memory\n";

// Standard error reaches only the admins, in the failure report.
int systemError(const std::string& message) {
    talvek::writeAll(talvek::platform::standardError, "talvekOioioi: " + message + "\n");
    return systemErrorStatus;
}

// The output read as testlib reads it (see judge): the byte order mark
// skipped, and only testlib's blanks after the last case, so that a vertical
// tab or a form feed there is text, as a testlib checker and oicompare take
// it.
constexpr talvek::OutputRules sioOutput{true, talvek::TrailingBlanks::testlib};

int judge(int argc, char** argv) {
    if (argc != 4) return systemError("usage: talvekOioioi in out hint");
    const char* outputPath = argv[2];
    const char* correctPath = argv[3];

    // A SIO2 checker is most often written with testlib, which skips a
    // UTF-8 byte order mark at the start of the output, so this one does too.
    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::AdapterCheck check = talvek::checkForAdapter(correctPath, outputPath, report, sioOutput);
    if (check.verdict == talvek::Verdict::judgeError) return systemError(check.judgeError);

    // The comment is shown to the contestant, so it names the case that
    // failed and how, never a pair of the correct output. The percentage
    // is given even when full, so that no reader has to know its default.
    const std::string verdict = check.verdict == talvek::Verdict::accepted
                                    ? "OK\n" + talvek::caseCountText(check.result) + "\n100\n"
                                    : "WRONG\n" + talvek::contestantText(check) + "\n";
    if (!talvek::writeAll(talvek::platform::standardOutput, verdict)) {
        return systemError("cannot write the verdict to standard output");
    }
    return verdictStatus;
}

}  // namespace

// The names are the protocol's own, above, not those of namespace talvek,
// which a definition of its member would find first.
const talvek::AdapterProgram talvek::oioioiProgram{::judge, ::outOfMemoryLine, ::systemErrorStatus, nullptr};
