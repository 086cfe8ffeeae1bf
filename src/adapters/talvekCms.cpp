// talvekCms input_file correct_output user_output
//
// A checker for CMS: prints the outcome 1.0 or 0.0 on standard output and
// translate:success or translate:wrong on the first line of standard error,
// then exits 0. A broken correct output exits 1, which CMS reports as an
// evaluation failure.
#include <string>
#include <string_view>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterRun.hpp"
#include "platform/system.hpp"

namespace {

constexpr int evaluationFailedStatus = 1;

int evaluationFailed(std::string_view message) {
    talvek::writeAll(talvek::platform::standardError, "talvekCms: " + std::string(message) + "\n");
    return evaluationFailedStatus;
}

int judge(int argc, char** argv) {
    if (argc < 4) return evaluationFailed("usage: talvekCms input_file correct_output user_output");

    // A user output that is missing is judged as empty: the program wrote no
    // answer. One that exists but cannot be read is a judge error.
    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::AdapterCheck check = talvek::checkForAdapter(argv[2], argv[3], report);
    if (check.verdict == talvek::Verdict::judgeError) return evaluationFailed(check.judgeError);

    // CMS shows the first line of standard error to the contestant and
    // keeps later lines only when they are admin messages. Neither names a
    // pair of the correct output.
    const bool accepted = check.verdict == talvek::Verdict::accepted;
    const std::string message =
        accepted ? "translate:success\n"
                 : "translate:wrong\nADMIN_MESSAGE: " + talvek::failureText(check.result) + "\n";
    const bool wrote =
        talvek::writeAll(talvek::platform::standardOutput, accepted ? "1.0\n" : "0.0\n") && talvek::writeAll(talvek::platform::standardError, message);
    return wrote ? 0 : evaluationFailedStatus;
}

}  // namespace

int main(int argc, char** argv) {
    return talvek::adapterMain(judge, argc, argv, "talvekCms: out of memory\n", evaluationFailedStatus);
}
