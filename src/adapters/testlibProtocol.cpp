// talvekTestlib [--testset T] [--group G] input_file output_file answer_file
//               [report_file [-appes]]
//
// A checker in the testlib convention: exits 0 when the output is accepted,
// 1 for a wrong answer, 2 for a presentation error (the output ends before
// a case, or the output file is missing) and 3 when the answer file is
// broken, with a one-line message on standard error, or the message alone
// in report_file. With -appes the report file is testlib's XML result.
//
// Built with the macro CMS defined, as CMS's Polygon importer builds a
// package's checker, the program is the CMS checker instead
// (src/talvekTestlib.cpp), so that one check.cpp serves Polygon and CMS alike.
//
// The build switches of testlib.h work as they do there, and a few more
// select a judge system's own conventions; each switch's are set in one
// place, hostOfBuild, and the protocol below reads them from there.
#include <array>
#include <cstdint>
#include <string>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterPrograms.hpp"
#include "base/vocabulary.hpp"
#include "input/pairInput.hpp"
#include "platform/system.hpp"

namespace {

using talvek::TextView;

// A testlib result: its exit status, its name in an XML result, and the
// words that open its message.
struct Outcome {
    int status;
    TextView xmlName;
    TextView lead;
};

// What the judge system the checker is built for expects of it.
struct Host {
    int okStatus = 0;
    int wrongAnswerStatus = 1;
    int presentationErrorStatus = 2;
    int failStatus = 3;
    // An output that ends before a case: testlib's own outcome for it, with
    // its own exit status, or else a presentation error.
    bool unexpectedEofOutcome = false;
    int unexpectedEofStatus = 8;
    // The arguments after answer_file: a report file and -appes, or nothing
    // that is ever read.
    bool readsReportFile = true;
    bool messageOnStandardOutput = false;
    bool scoreOnStandardOutput = false;
};

// The host, from the build switches, taken in testlib.h's order: a
// predefined exit code wins over EJUDGE's, which wins over CONTESTER's,
// except that EJUDGE leaves the code of an accepted output as it is.
// testlib reports leftover output (its "dirt") with the presentation
// error's code, so no host needs a code of its own for it.
constexpr Host hostOfBuild() {
    Host host;
#ifdef CONTESTER
    host.okStatus = 0xAC;
    host.wrongAnswerStatus = 0xAB;
    host.presentationErrorStatus = 0xAA;
    host.failStatus = 0xA3;
#endif
#ifdef EJUDGE
    host.wrongAnswerStatus = 5;
    host.presentationErrorStatus = 4;
    host.failStatus = 6;
    // ejudge passes an info file, and more, after the answer file, which
    // testlib then ignores; with scoring_checker it reads the test's score
    // from standard output.
    host.readsReportFile = false;
    host.scoreOnStandardOutput = true;
#endif
#ifdef DMOJ
    // DMOJ shows a checker's standard output as its feedback, while
    // testlib's message goes to standard error.
    host.messageOnStandardOutput = true;
#endif
#ifdef ENABLE_UNEXPECTED_EOF
    host.unexpectedEofOutcome = true;
#endif
#ifdef UNEXPECTED_EOF_EXIT_CODE
    host.unexpectedEofStatus = UNEXPECTED_EOF_EXIT_CODE;
#endif
#ifdef OK_EXIT_CODE
    host.okStatus = OK_EXIT_CODE;
#endif
#ifdef WA_EXIT_CODE
    host.wrongAnswerStatus = WA_EXIT_CODE;
#endif
#ifdef PE_EXIT_CODE
    host.presentationErrorStatus = PE_EXIT_CODE;
#endif
#ifdef FAIL_EXIT_CODE
    host.failStatus = FAIL_EXIT_CODE;
#endif
    return host;
}

constexpr Host host = hostOfBuild();

constexpr Outcome accepted{host.okStatus, "accepted", "ok "};
constexpr Outcome wrongAnswer{host.wrongAnswerStatus, "wrong-answer", "wrong answer "};
constexpr Outcome presentationError{host.presentationErrorStatus, "presentation-error", "wrong output format "};
constexpr Outcome unexpectedEof{host.unexpectedEofStatus, "unexpected-eof", "unexpected eof "};
constexpr Outcome fail{host.failStatus, "fail", "FAIL "};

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
constexpr TextView xmlOpening = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"";

std::string xmlResult(const Outcome& outcome, TextView message) {
    return std::string(xmlOpening) + std::string(outcome.xmlName) + "\">" + talvek::xmlText(message) + "</result>\n";
}

// What testlib prints on standard error when the message is in the report
// file.
constexpr TextView seeReportFile = "\nSee file to check exit message\n";

// The full score ejudge gives the test, as it passes it; empty when it is
// missing or not a non-negative int.
std::string fullScore() {
    const char* const value = talvek::platform::environmentValue("EJUDGE_MAX_SCORE");
    if (value == nullptr) return {};
    const TextView digits = value;
    if (digits.empty() || digits.size() > 10) return {};
    std::int64_t score = 0;
    for (const char digit : digits) {
        if (!talvek::isDigit(digit)) return {};
        score = score * 10 + (digit - '0');
    }
    return score <= INT32_MAX ? std::string(digits) : std::string();
}

// ejudge sets EJUDGE_SCORING_CHECKER for a problem with scoring_checker and
// then reads standard output as the test's score; without it, standard
// output joins the log the judges see, which must not get a stray number.
// A judge failure's score is never read. Should the full score be unknown,
// an accepted output writes none, and ejudge gives it the full score.
void writeScore(const Outcome& outcome) {
    const char* const scoring = talvek::platform::environmentValue("EJUDGE_SCORING_CHECKER");
    if (scoring == nullptr || *scoring == '\0' || outcome.xmlName == fail.xmlName) return;
    const std::string score = outcome.xmlName == accepted.xmlName ? fullScore() : "0";
    if (!score.empty()) talvek::writeAll(talvek::platform::standardOutput, score + "\n");
}

int finish(const Outcome& outcome, TextView message, const ReportFile& report) {
    const std::string line = (std::string(outcome.lead) + std::string(message)).substr(0, messageLimit - 1);
    // DMOJ takes the whole of standard output for the feedback it shows.
    if (host.messageOnStandardOutput) talvek::writeAll(talvek::platform::standardOutput, line);
    if (host.scoreOnStandardOutput) writeScore(outcome);
    if (report.path == nullptr) {
        talvek::writeAll(talvek::platform::standardError, line + "\n");
        return outcome.status;
    }
    const TextView alone = TextView(line).substr(outcome.lead.size());
    if (talvek::writeFile(report.path, report.xml ? xmlResult(outcome, alone) : std::string(alone))) {
        talvek::writeAll(talvek::platform::standardError, seeReportFile);
        return outcome.status;
    }
    talvek::writeAll(talvek::platform::standardError, "FAIL cannot write report file " + talvek::printablePath(report.path) + "\n");
    return fail.status;
}

// A wrong command line: the report file is not known yet, so the message
// goes to standard error.
int usageFailure(TextView problem) {
    return finish(fail,
                  std::string(problem) +
                      "; usage: talvekTestlib [--testset T] [--group G] input_file output_file answer_file"
                      " [report_file [-appes]]",
                  ReportFile{});
}

bool isAppes(TextView arg) { return arg == "-appes" || arg == "-APPES"; }

// The command line with --testset and --group dropped, read without
// allocating, so that an ending for want of memory can find the report file.
struct CommandLine {
    std::array<const char*, 5> files{};
    int fileCount = 0;  // counted on past the files kept
    const char* valuelessOption = nullptr;
    bool emptyTestset = false;
};

// testlib drops --testset and --group with their values wherever they
// stand, taking the next argument as the value whatever it looks like; a
// test set must not be empty.
CommandLine readCommandLine(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const TextView arg = argv[i];
        if (arg != "--testset" && arg != "--group") {
            if (line.fileCount < static_cast<int>(line.files.size())) line.files[line.fileCount] = argv[i];
            ++line.fileCount;
            continue;
        }
        if (i + 1 == argc) {
            line.valuelessOption = argv[i];
            break;
        }
        ++i;
        if (arg == "--testset" && argv[i][0] == '\0') {
            line.emptyTestset = true;
            break;
        }
    }
    return line;
}

// The report file of a valid command line; none otherwise, and none ever
// when built for ejudge.
ReportFile reportFileOf(const CommandLine& line) {
    if (!host.readsReportFile) return ReportFile{};
    if (line.valuelessOption || line.emptyTestset || line.fileCount < 4 || line.fileCount > 5) return ReportFile{};
    if (line.fileCount == 5 && !isAppes(line.files[4])) return ReportFile{};
    return ReportFile{line.files[3], line.fileCount == 5};
}

constexpr char outOfMemoryLine[] = "FAIL out of memory\n";

// Memory ran out outside the run: the report file, when there is one, gets
// the failure too, so that no older result is left in it. The texts are
// finish's for that failure, as literals that need no memory.
bool reportOutOfMemory(int argc, char** argv) {
    static constexpr char plain[] = "out of memory";
    static constexpr char xml[] =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"fail\">out of memory</result>\n";
    if (host.messageOnStandardOutput) {
        const TextView message(outOfMemoryLine, sizeof outOfMemoryLine - 2);
        talvek::writeAll(talvek::platform::standardOutput, message);
    }
    const ReportFile report = reportFileOf(readCommandLine(argc, argv));
    if (report.path == nullptr) return false;
    if (!talvek::writeFile(report.path, report.xml ? TextView(xml) : TextView(plain))) return false;
    talvek::writeAll(talvek::platform::standardError, seeReportFile);
    return true;
}

// testlib skips a UTF-8 byte order mark at the start of the output, and
// takes only space, tab, CR and LF for blanks after the last case.
constexpr talvek::OutputRules testlibOutput{true, talvek::TrailingBlanks::testlib};

int judge(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv);
    if (line.emptyTestset) return usageFailure("--testset has an empty value");
    if (line.valuelessOption) return usageFailure(std::string(line.valuelessOption) + " has no value");
    if (line.fileCount < 3) return usageFailure("too few arguments");
    if (line.fileCount > 5) return usageFailure("too many arguments");
    if (host.readsReportFile && line.fileCount == 5 && !isAppes(line.files[4])) {
        return usageFailure("the argument after report_file is not -appes");
    }
    const char* outputPath = line.files[1];
    const char* answerPath = line.files[2];
    const ReportFile reportFile = reportFileOf(line);

    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::AdapterCheck check = talvek::checkForAdapter(answerPath, outputPath, report, testlibOutput);
    if (check.verdict == talvek::Verdict::judgeError) return finish(fail, check.judgeError, reportFile);
    if (!check.outputOpened) {
        return finish(presentationError, "Output file not found: \"" + talvek::printablePath(outputPath) + "\"",
                      reportFile);
    }
    if (check.verdict == talvek::Verdict::accepted) {
        return finish(accepted, talvek::caseCountText(check.result), reportFile);
    }
    // testlib's quit, on an accepting verdict, takes anything but blanks
    // left in the output for a badly formed output, with these words.
    if (check.textAfterLastCase) {
        return finish(presentationError, "Extra information in the output file", reportFile);
    }
    // testlib counts an output that ends too early as badly formed, not as
    // a wrong answer, or, where enabled, gives it an outcome of its own; the
    // first case that failed decides which it was. Text where a count
    // should stand is badly formed either way.
    const talvek::FirstFailure failure = talvek::firstFailure(check.result);
    if (failure.prematureEnd) {
        const Outcome& outcome = host.unexpectedEofOutcome && check.outputRanOut ? unexpectedEof : presentationError;
        return finish(outcome, "Unexpected end of file - case " + std::to_string(failure.caseNumber) + " expected",
                      reportFile);
    }
    return finish(wrongAnswer, talvek::failureDetailText(check.result), reportFile);
}

}  // namespace

// The names are the protocol's own, above, not those of namespace talvek,
// which a definition of its member would find first.
const talvek::AdapterProgram talvek::testlibProgram{::judge, ::outOfMemoryLine, ::fail.status, ::reportOutOfMemory};
