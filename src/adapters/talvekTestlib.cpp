// talvekTestlib [--testset T] [--group G] input_file output_file answer_file
//               [report_file [-appes]]
//
// A checker in the testlib convention: exits 0 when the output is accepted,
// 1 for a wrong answer, 2 for a presentation error (the output ends before
// a case, or the output file is missing) and 3 when the answer file is
// broken, with a one-line message on standard error or in report_file.
// With -appes the report file is testlib's XML result.
#include <string>
#include <string_view>
#include <vector>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterRun.hpp"
#include "platform/system.hpp"

namespace {

// A testlib result: its exit status, its name in an XML result, and the
// words that open its message.
struct Outcome {
    int status;
    std::string_view xmlName;
    std::string_view lead;
};

constexpr Outcome accepted{0, "accepted", "ok "};
constexpr Outcome wrongAnswer{1, "wrong-answer", "wrong answer "};
constexpr Outcome presentationError{2, "presentation-error", "wrong output format "};
constexpr Outcome fail{3, "fail", "FAIL "};

// Judge systems in this convention store or show at most this much of a
// checker's message; the line end counts.
constexpr std::size_t messageLimit = 32000;

struct ReportFile {
    const char* path = nullptr;  // null: the message goes to standard error
    bool xml = false;
};

// testlib writes the declaration, the result element and its line end with
// nothing between them, and leaves the words that open the message out:
// the outcome says it.
std::string xmlResult(const Outcome& outcome, std::string_view message) {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"" + std::string(outcome.xmlName) +
           "\">" + talvek::xmlText(message) + "</result>\n";
}

int finish(const Outcome& outcome, std::string_view message, const ReportFile& report) {
    const std::string line = (std::string(outcome.lead) + std::string(message)).substr(0, messageLimit - 1);
    if (report.path == nullptr) {
        talvek::writeAll(talvek::platform::standardError, line + "\n");
        return outcome.status;
    }
    const std::string text = report.xml ? xmlResult(outcome, std::string_view(line).substr(outcome.lead.size()))
                                        : line + "\n";
    if (talvek::writeFile(report.path, text)) return outcome.status;
    talvek::writeAll(talvek::platform::standardError, "FAIL cannot write report file " + talvek::printablePath(report.path) + "\n");
    return fail.status;
}

// A wrong command line: the report file is not known yet, so the message
// goes to standard error.
int usageFailure(std::string_view problem) {
    return finish(fail,
                  std::string(problem) +
                      "; usage: talvekTestlib [--testset T] [--group G] input_file output_file answer_file"
                      " [report_file [-appes]]",
                  ReportFile{});
}

bool isAppes(std::string_view arg) { return arg == "-appes" || arg == "-APPES"; }

int judge(int argc, char** argv) {
    // testlib drops --testset and --group with their values wherever they
    // stand, taking the next argument as the value whatever it looks like;
    // a test set must not be empty.
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg != "--testset" && arg != "--group") {
            files.push_back(argv[i]);
            continue;
        }
        if (i + 1 == argc) return usageFailure(std::string(arg) + " has no value");
        ++i;
        if (arg == "--testset" && argv[i][0] == '\0') return usageFailure("--testset has an empty value");
    }
    if (files.size() < 3) return usageFailure("too few arguments");
    if (files.size() > 5) return usageFailure("too many arguments");
    if (files.size() == 5 && !isAppes(files[4])) return usageFailure("the argument after report_file is not -appes");
    const char* outputPath = files[1];
    const char* answerPath = files[2];
    const ReportFile reportFile{files.size() > 3 ? files[3] : nullptr, files.size() == 5};

    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::AdapterCheck check = talvek::checkForAdapter(answerPath, outputPath, report);
    if (check.verdict == talvek::Verdict::judgeError) return finish(fail, check.judgeError, reportFile);
    if (!check.outputOpened) {
        return finish(presentationError, "Output file not found: \"" + talvek::printablePath(outputPath) + "\"",
                      reportFile);
    }
    if (check.verdict == talvek::Verdict::accepted) {
        return finish(accepted, talvek::caseCountText(check.result), reportFile);
    }
    // testlib counts an output that ends too early as badly formed, not as
    // a wrong answer; the first case that failed decides which it was.
    const talvek::FirstFailure failure = talvek::firstFailure(check.result);
    if (failure.prematureEnd) {
        return finish(presentationError,
                      "Unexpected end of file - case " + std::to_string(failure.caseNumber) + " expected", reportFile);
    }
    return finish(wrongAnswer, talvek::failureDetailText(check.result), reportFile);
}

}  // namespace

int main(int argc, char** argv) {
    return talvek::adapterMain(judge, argc, argv, "FAIL out of memory\n", fail.status);
}
