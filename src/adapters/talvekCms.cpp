// talvekCms input_file correct_output user_output
//
// A checker for CMS: prints the outcome 1.0 or 0.0 on standard output and
// translate:success or translate:wrong on the first line of standard error,
// then exits 0. A broken correct output exits 1, which CMS reports as an
// evaluation failure.
#include <optional>
#include <string>
#include <string_view>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterVerdict.hpp"
#include "checkRun.hpp"
#include "platform/system.hpp"

namespace {

constexpr int evaluationFailedStatus = 1;

int evaluationFailed(std::string_view message) {
    talvek::writeAll(talvek::platform::standardError, "talvekCms: " + std::string(message) + "\n");
    return evaluationFailedStatus;
}

}  // namespace

int main(int argc, char** argv) {
    talvek::platform::prepareProcess();
    if (argc < 4) return evaluationFailed("usage: talvekCms input_file correct_output user_output");
    const char* correctPath = argv[2];
    const char* userPath = argv[3];

    auto correct = talvek::openInputFile(correctPath);
    if (!correct) return evaluationFailed(talvek::unopenableText(correctPath));

    // A user output that is missing or unreadable holds nothing.
    std::optional<talvek::InputReader> output = talvek::openInputFile(userPath);
    if (!output) output = talvek::memoryInput({});

    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::RunResult result = talvek::runCheck(*correct, *output, report);
    const talvek::Verdict verdict = talvek::adapterVerdict(result);
    if (verdict == talvek::Verdict::judgeError) return evaluationFailed(talvek::judgeErrorText(result, correctPath));

    // CMS shows the message to the contestant, so it names the failed case
    // and its count but no pair of the correct output.
    const bool accepted = verdict == talvek::Verdict::accepted;
    const bool wrote = talvek::writeAll(talvek::platform::standardOutput, accepted ? "1.0\n" : "0.0\n") &&
                       talvek::writeAll(talvek::platform::standardError, accepted ? "translate:success\n"
                                                                : "translate:wrong\n" + talvek::failureText(result) + "\n");
    return wrote ? 0 : evaluationFailedStatus;
}
