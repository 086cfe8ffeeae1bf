// talvekTestlib input_file output_file answer_file [report_file]
//
// A checker in the testlib convention: exits 0 when the output is
// accepted, 1 for a wrong answer and 3 when the answer file is broken, with
// a one-line message on standard error or in report_file.
#include <optional>
#include <string>
#include <string_view>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterVerdict.hpp"
#include "checkRun.hpp"
#include "platform/system.hpp"

namespace {

constexpr int acceptedStatus = 0;
constexpr int wrongAnswerStatus = 1;
constexpr int failStatus = 3;

// Judge systems in this convention store or show at most this much of a
// checker's message; the line end counts.
constexpr std::size_t messageLimit = 32000;

int finish(int status, std::string_view message, const char* reportPath) {
    const std::string line = std::string(message.substr(0, messageLimit - 1)) + "\n";
    if (reportPath == nullptr) {
        talvek::writeAll(talvek::platform::standardError, line);
        return status;
    }
    if (talvek::writeFile(reportPath, line)) return status;
    const std::string failure = "FAIL cannot write report file " + talvek::printablePath(reportPath) + "\n";
    talvek::writeAll(talvek::platform::standardError, failure);
    return failStatus;
}

}  // namespace

int main(int argc, char** argv) {
    talvek::platform::prepareProcess();
    if (argc < 4) {
        return finish(failStatus, "FAIL usage: talvekTestlib input_file output_file answer_file [report_file]",
                      nullptr);
    }
    const char* outputPath = argv[2];
    const char* answerPath = argv[3];
    const char* reportPath = argc > 4 ? argv[4] : nullptr;

    auto correct = talvek::openInputFile(answerPath);
    if (!correct) return finish(failStatus, "FAIL " + talvek::unopenableText(answerPath), reportPath);

    // An output file that is missing or unreadable holds nothing: the
    // program wrote no answer.
    std::optional<talvek::InputReader> output = talvek::openInputFile(outputPath);
    if (!output) output = talvek::memoryInput({});

    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::RunResult result = talvek::runCheck(*correct, *output, report);
    switch (talvek::adapterVerdict(result)) {
        case talvek::Verdict::accepted:
            return finish(acceptedStatus, "ok " + talvek::caseCountText(result), reportPath);
        case talvek::Verdict::wrongAnswer:
            return finish(wrongAnswerStatus, "wrong answer " + talvek::failureDetailText(result), reportPath);
        case talvek::Verdict::judgeError:
            break;
    }
    return finish(failStatus, "FAIL " + talvek::judgeErrorText(result, answerPath), reportPath);
}
