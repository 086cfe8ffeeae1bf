// libFuzzer target for the adapters: every program's protocol in the table
// below (one of its variants) runs on every input in process, through
// adapterMain as its program's main runs it, with its arguments naming files in a private folder and its standard
// streams on memory files. One fuzz input is, as for checkRunFuzz, the answer
// file, the marker "====\n" and then the judged output (no marker: the output
// is empty). The input's length picks two variations, so that the fuzzer
// reaches both by growing or shrinking an input by a byte: an odd length puts
// a UTF-8 byte order mark before the output, and one length in eight repeats
// the answer and the output until the report passes the validator's judge
// message limit, to cut it.
//
// What each protocol did is held against what the core's run (runCheck) and
// the plain model of the unit tests say of the same files: the outcome (an
// accepted output, a wrong case, an output that ends before a case, text
// after the last case of an accepted output, or a broken answer file) decides
// the exit status, which must be the protocol's for that outcome; the
// messages and files the protocol writes must exist and hold what it writes
// for that outcome, printable and on one line where it says so; the
// validator's judge message is the report with the text-after line, cut
// around the middle when too long, keeping its first and last lines; and no
// run may leave a descriptor open (the fuzzer's leak check covers memory).
//
// While a protocol runs, the standard streams are memory files: a sanitizer
// report goes to the saved standard error all the same, and the unit of a
// crash is written as usual, into the private folder when the protocol runs
// there (SYZOJ's) unless -artifact_prefix names a folder by its full path,
// as .ci/run does.
//
// Adding a protocol is adding its row to the table at the end, with the
// function that checks what it writes.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterPrograms.hpp"
#include "checkRun.hpp"
#include "referenceModel.hpp"

namespace {

using talvek::RunEnd;
using talvek::RunResult;

const std::string splitMarker = "====\n";
const std::string byteOrderMark = "\xEF\xBB\xBF";

// Repeated inputs stop growing here, whatever their report.
constexpr std::size_t repeatedInputLimit = 1 << 20;
// talvekValidator's judge message limit: a longer report is cut.
constexpr std::size_t judgeMessageLimit = 48 * 1024;

void removeFolder();

void require(bool holds, const char* what, const std::string& detail = {}) {
    if (holds) return;
    removeFolder();
    const int shown = static_cast<int>(std::min<std::size_t>(detail.size(), 300));
    std::fprintf(stderr, "adapter invariant broken: %s [%.*s]\n", what, shown, detail.c_str());
    std::abort();
}

bool isBlank(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

// testlib's blanks after the last case, to which a vertical tab or a form
// feed is text.
bool isTestlibBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isPrintableLine(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char byte) { return byte >= 0x20 && byte <= 0x7E; });
}

// One printable line ended by a line feed.
void requireOneLine(const std::string& text, const char* what) {
    require(!text.empty() && text.back() == '\n' && isPrintableLine(text.substr(0, text.size() - 1)), what, text);
}

enum class Outcome { accepted, wrongAnswer, prematureEnd, textAfterLastCase, judgeError };
constexpr std::size_t outcomeCount = 5;

// What the core and the model say of one answer file and one judged output.
struct Expectation {
    Outcome outcome = Outcome::accepted;
    RunResult result;
    // The core's report, and the line on the text after the last case.
    std::string report;
};

// A token as a message shows it: printable bytes, cut after 32 with "...".
std::string displayedToken(const std::string& token) {
    std::string shown;
    for (std::size_t i = 0; i < token.size() && i < talvek::tokenDisplayBytes; ++i) {
        const auto byte = static_cast<unsigned char>(token[i]);
        shown += byte >= 0x21 && byte <= 0x7E ? static_cast<char>(byte) : '?';
    }
    if (token.size() > talvek::tokenDisplayBytes) shown += "...";
    return shown;
}

RunResult runInMemory(const std::string& answer, const std::string& output, std::string& report) {
    auto answerInput = talvek::memoryInput(answer);
    auto outputInput = talvek::memoryInput(output);
    auto sink = talvek::stringReport(report);
    return talvek::runCheck(answerInput, outputInput, sink);
}

Expectation expect(const std::string& answer, const std::string& output, bool (*isTrailingBlank)(char)) {
    Expectation expected;
    expected.result = runInMemory(answer, output, expected.report);
    const RunResult& result = expected.result;
    // The model's reading stops where the core's does (checkRunFuzz holds
    // their reports equal), so what it left is the text after the last case.
    const talvek::testing::ReferenceRun model = talvek::testing::referenceRun(answer, output);
    require(model.report == expected.report, "the core's report differs from the model's", answer);

    const bool answerHasText = !std::all_of(answer.begin(), answer.end(), isBlank);
    const bool runFailed = result.end != RunEnd::correctFileEnded && result.end != RunEnd::prematureOutputEnd;
    if (runFailed || (answerHasText && result.casesBegun == 0)) {
        expected.outcome = Outcome::judgeError;
    } else if (result.firstFailedCase != 0) {
        expected.outcome = Outcome::wrongAnswer;
    } else if (result.end == RunEnd::prematureOutputEnd) {
        expected.outcome = Outcome::prematureEnd;
    } else {
        // With no case in the answer, the whole output is after its last.
        const auto rest = output.begin() + static_cast<std::ptrdiff_t>(model.outputRead);
        const auto tokenBegin = std::find_if_not(rest, output.end(), isTrailingBlank);
        if (tokenBegin != output.end()) {
            expected.outcome = Outcome::textAfterLastCase;
            const std::string token(tokenBegin, std::find_if(tokenBegin, output.end(), isTrailingBlank));
            expected.report += (result.casesBegun == 0 ? "text where the correct file has no case: "
                                                       : "text after case " + std::to_string(result.casesBegun) +
                                                             ", the last case: ") +
                               displayedToken(token) + "\n";
        }
    }
    return expected;
}

// The private folder the protocols' files live in, the memory files their
// standard streams go to, and the process's own standard streams.
struct Folder {
    std::string path;
    // The folder, and the one the process started in, open for fchdir.
    int descriptor = -1;
    int startedIn = -1;
    int output = -1;
    int error = -1;
    std::array<int, 3> saved{{-1, -1, -1}};
};

// Made once by LLVMFuzzerInitialize, for the whole fuzzing process.
Folder folder;

std::string inFolder(const std::string& name) { return folder.path + "/" + name; }

void writeWhole(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        require(wrote > 0, "write failed");
        done += static_cast<std::size_t>(wrote);
    }
}

void writeFolderFile(const std::string& name, const std::string& bytes) {
    const int fd = ::open(inFolder(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    require(fd >= 0, "cannot create a file in the folder", name);
    writeWhole(fd, bytes);
    ::close(fd);
}

// The file's bytes, or false when it does not exist.
bool readFolderFile(const std::string& name, std::string& bytes) {
    const int fd = ::open(inFolder(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    char block[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, block, sizeof block)) > 0) bytes.append(block, static_cast<std::size_t>(got));
    ::close(fd);
    return true;
}

std::string memoryFileText(int fd) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    std::string text(static_cast<std::size_t>(size), '\0');
    require(::pread(fd, &text[0], text.size(), 0) == size, "cannot read a memory file");
    return text;
}

int lowestFreeDescriptor() {
    const int fd = ::fcntl(0, F_DUPFD, 0);
    ::close(fd);
    return fd;
}

// A protocol holds a few files open at a time, each taking the lowest free
// number, so the numbers from the lowest free one on show any it left open;
// the fuzzer may hold some of them already.
constexpr int descriptorsWatched = 8;

unsigned openDescriptorsFrom(int first) {
    unsigned open = 0;
    for (int fd = first; fd < first + descriptorsWatched; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) open |= 1u << (fd - first);
    }
    return open;
}

// What one protocol run left behind.
struct Run {
    int status = 0;
    std::string output;
    std::string error;
};

// How a protocol meets its files, as flags.
enum : unsigned {
    fromFiles = 0,
    // The judged output comes on standard input.
    readsStandardInput = 1,
    // A UTF-8 byte order mark at the output's start is skipped.
    skipsByteOrderMark = 2,
    // The protocol runs in the folder and names its files itself.
    runsInFolder = 4,
    // After the last case, only testlib's four blanks are blanks.
    testlibBlanks = 8,
};

struct Protocol {
    const char* name;
    const talvek::AdapterProgram* program;
    // The arguments after the program's name; one that starts with '/'
    // names a file of the folder.
    std::vector<std::string> arguments;
    unsigned traits;
    // The exit status for each Outcome, in its order.
    std::array<int, outcomeCount> statuses;
    // The files of the folder the protocol may write, removed before it runs.
    std::vector<std::string> writes;
    // Checks what the protocol wrote for the expected outcome.
    void (*check)(const Run& run, const Expectation& expected);
};

int statusOf(const Protocol& protocol, Outcome outcome) { return protocol.statuses[static_cast<std::size_t>(outcome)]; }

// The protocol's command line, to tell the rows of one program apart.
std::string commandLine(const Protocol& protocol) {
    std::string line = protocol.name;
    for (const std::string& argument : protocol.arguments) line += " " + argument;
    return line;
}

Run runProtocol(const Protocol& protocol) {
    for (const std::string& name : protocol.writes) ::unlink(inFolder(name).c_str());
    std::vector<std::string> arguments{protocol.name};
    for (const std::string& argument : protocol.arguments) {
        arguments.push_back(argument[0] == '/' ? folder.path + argument : argument);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);

    require(::ftruncate(folder.output, 0) == 0 && ::lseek(folder.output, 0, SEEK_SET) == 0 &&
                ::ftruncate(folder.error, 0) == 0 && ::lseek(folder.error, 0, SEEK_SET) == 0,
            "cannot empty the memory files");
    const int freeBefore = lowestFreeDescriptor();
    const unsigned openBefore = openDescriptorsFrom(freeBefore);
    const bool fromStandardInput = (protocol.traits & readsStandardInput) != 0;
    const int input = ::open(fromStandardInput ? inFolder("user_out").c_str() : "/dev/null", O_RDONLY);
    require(input >= 0, "cannot open the standard input");
    const bool entersFolder = (protocol.traits & runsInFolder) != 0;
    require(!entersFolder || ::fchdir(folder.descriptor) == 0, "cannot enter the folder");
    ::dup2(input, 0);
    ::close(input);
    ::dup2(folder.output, 1);
    ::dup2(folder.error, 2);
    Run run;
    run.status = talvek::adapterMain(*protocol.program, static_cast<int>(arguments.size()), argv.data());
    for (int fd = 0; fd < 3; ++fd) ::dup2(folder.saved[static_cast<std::size_t>(fd)], fd);
    require(!entersFolder || ::fchdir(folder.startedIn) == 0, "cannot leave the folder");
    require(openDescriptorsFrom(freeBefore) == openBefore, "a descriptor was left open", commandLine(protocol));
    run.output = memoryFileText(folder.output);
    run.error = memoryFileText(folder.error);
    return run;
}

// The judge message holds the whole report, or when the report passes the
// limit, whole lines from its start, the line that counts those left out,
// and whole lines up to its end.
void requireJudgeMessage(const std::string& message, const std::string& report) {
    if (report.size() <= judgeMessageLimit) {
        require(message == report, "the judge message is not the report", message);
        return;
    }
    require(message.size() <= judgeMessageLimit, "the cut judge message passes the limit");
    const std::string lead = "\n... ";
    std::size_t closing = std::string::npos;
    for (std::size_t at = message.find(lead); at != std::string::npos; at = message.find(lead, at + 1)) {
        if (report.compare(0, at + 1, message, 0, at + 1) == 0) closing = at + 1;
    }
    require(closing != std::string::npos, "the cut judge message has no closing line after a head of the report");
    const std::size_t closingEnd = message.find('\n', closing);
    const std::string tail = message.substr(closingEnd + 1);
    require(tail.size() < report.size() - closing &&
                report.compare(report.size() - tail.size(), tail.size(), tail) == 0,
            "the cut judge message does not end with the report's end", tail.substr(0, 200));
    const std::size_t leftOutEnd = report.size() - tail.size();
    require(tail.empty() || report[leftOutEnd - 1] == '\n', "the cut judge message's tail starts inside a line");
    const std::string lastLine = report.substr(report.rfind('\n', report.size() - 2) + 1);
    require(tail.size() >= lastLine.size(), "the cut judge message lost the report's last line", lastLine);
    std::size_t headerEnd = 0;
    for (int line = 0; line < 3; ++line) headerEnd = report.find('\n', headerEnd) + 1;
    require(closing >= headerEnd, "the cut judge message lost the first case's header");
    const std::string leftOut = report.substr(closing, leftOutEnd - closing);
    const std::int64_t lines = std::count(leftOut.begin(), leftOut.end(), '\n') + (leftOut.back() == '\n' ? 0 : 1);
    const std::string count = "... " + std::to_string(lines) + (lines == 1 ? " further report line left out\n"
                                                                         : " further report lines left out\n");
    require(message.compare(closing, closingEnd + 1 - closing, count) == 0, "the closing line miscounts",
            message.substr(closing, closingEnd + 1 - closing) + " / " + count);
}

// The one-line summary the contestant sees: which case failed and how,
// never a pair of the answer.
std::string failureSummary(const Expectation& expected) {
    return expected.outcome == Outcome::textAfterLastCase ? talvek::textAfterLastCaseText(expected.result)
                                                          : talvek::failureText(expected.result);
}

std::string summary(const Expectation& expected) {
    if (expected.outcome == Outcome::accepted) return "accepted: " + talvek::caseCountText(expected.result);
    return failureSummary(expected);
}

// A judge error's one line on standard error, opened by the program's name.
void requireJudgeErrorLine(const Run& run, const std::string& program) {
    require(startsWith(run.error, program + ": "), "the judge error's line", run.error);
    requireOneLine(run.error, "the judge error's line");
}

void checkValidator(const Run& run, const Expectation& expected) {
    require(run.output.empty(), "talvekValidator wrote to standard output", run.output);
    std::string judgeMessage;
    require(readFolderFile("feedback/judgemessage.txt", judgeMessage), "no judgemessage.txt");
    requireJudgeMessage(judgeMessage, expected.report);
    std::string teamMessage;
    std::string judgeError;
    std::string judgement;
    std::string details;
    const bool wroteTeamMessage = readFolderFile("feedback/teammessage.txt", teamMessage);
    const bool wroteJudgeError = readFolderFile("feedback/judgeerror.txt", judgeError);
    const bool wroteJudgement = readFolderFile("feedback/judgement.txt", judgement);
    const bool wroteDetails = readFolderFile("feedback/judgementdetails.txt", details);
    if (expected.outcome == Outcome::judgeError) {
        requireJudgeErrorLine(run, "talvekValidator");
        require(wroteJudgeError && "talvekValidator: " + judgeError == run.error, "judgeerror.txt", judgeError);
        require(!wroteTeamMessage && !wroteJudgement && !wroteDetails, "a verdict's feedback on a judge error");
        return;
    }
    require(run.error.empty(), "talvekValidator wrote to standard error", run.error);
    require(!wroteJudgeError, "a judgeerror.txt with a verdict", judgeError);
    require(wroteTeamMessage, "no teammessage.txt");
    require(teamMessage == summary(expected) + "\n", "teammessage.txt", teamMessage);
    requireOneLine(teamMessage, "teammessage.txt");
    // PC^2 takes the verdict from judgement.txt, by its judgements' names,
    // and keeps the details of a rejection for its judges.
    const bool accepted = expected.outcome == Outcome::accepted;
    require(wroteJudgement && judgement == (accepted ? "accepted\n" : "No - Wrong Answer\n"), "judgement.txt",
            judgement);
    if (accepted) {
        require(!wroteDetails, "a judgementdetails.txt for an accepted output", details);
        return;
    }
    const std::string shown = expected.outcome == Outcome::textAfterLastCase
                                  ? talvek::textAfterLastCaseText(expected.result)
                                  : talvek::failureDetailText(expected.result);
    require(wroteDetails && details == shown + "\n", "judgementdetails.txt", details);
    requireOneLine(details, "judgementdetails.txt");
}

// testlib's message, with the words that open it, cut to 31,999 bytes.
std::string testlibMessage(const Expectation& expected) {
    const RunResult& result = expected.result;
    std::string message;
    switch (expected.outcome) {
    case Outcome::accepted: message = "ok " + talvek::caseCountText(result); break;
    case Outcome::wrongAnswer: message = "wrong answer " + talvek::failureDetailText(result); break;
    case Outcome::prematureEnd:
        message = "wrong output format Unexpected end of file - case " + std::to_string(result.casesBegun) +
                  " expected";
        break;
    case Outcome::textAfterLastCase: message = "wrong output format Extra information in the output file"; break;
    case Outcome::judgeError: return "FAIL ";
    }
    return message.substr(0, 31999);
}

// The message line, compared whole except for a judge error's, which names
// the answer file: then only its opening words and its shape.
void requireTestlibLine(const std::string& line, const Expectation& expected, const char* what) {
    requireOneLine(line, what);
    const std::string message = testlibMessage(expected);
    if (expected.outcome == Outcome::judgeError) {
        require(startsWith(line, message), what, line);
    } else {
        require(line == message + "\n", what, line);
    }
}

void checkTestlib(const Run& run, const Expectation& expected) {
    require(run.output.empty(), "talvekTestlib wrote to standard output", run.output);
    requireTestlibLine(run.error, expected, "talvekTestlib's message line");
}

const std::array<const char*, outcomeCount> testlibWords{
    {"ok ", "wrong answer ", "wrong output format ", "wrong output format ", "FAIL "}};

// With a report file, standard error only points to it, and the file holds
// the message without the words that open it.
std::string reportFileMessage(const Run& run, const char* what) {
    require(run.output.empty(), "talvekTestlib wrote to standard output", run.output);
    require(run.error == "\nSee file to check exit message\n", "talvekTestlib's standard error with a report file",
            run.error);
    std::string report;
    require(readFolderFile("report", report), what);
    return report;
}

void checkTestlibReport(const Run& run, const Expectation& expected) {
    const std::string report = reportFileMessage(run, "no plain report file");
    requireTestlibLine(testlibWords[static_cast<std::size_t>(expected.outcome)] + report + "\n", expected,
                       "the plain report file");
}

void checkTestlibXml(const Run& run, const Expectation& expected) {
    const std::string report = reportFileMessage(run, "no XML report file");
    const std::array<const char*, outcomeCount> outcomes{
        {"accepted", "wrong-answer", "presentation-error", "presentation-error", "fail"}};
    const std::string opening = std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"") +
                                outcomes[static_cast<std::size_t>(expected.outcome)] + "\">";
    const std::string closing = "</result>\n";
    requireOneLine(report, "the XML report file");
    require(startsWith(report, opening) && report.size() >= opening.size() + closing.size() &&
                report.compare(report.size() - closing.size(), closing.size(), closing) == 0,
            "the XML report file's result element", report);
    const std::string text = report.substr(opening.size(), report.size() - opening.size() - closing.size());
    require(text.find_first_of("<>\"") == std::string::npos, "an unescaped byte in the XML report file", text);
    if (expected.outcome != Outcome::judgeError) {
        const std::string message = testlibMessage(expected);
        const std::size_t words = std::strlen(testlibWords[static_cast<std::size_t>(expected.outcome)]);
        require(text == talvek::xmlText(message.substr(words)), "the XML report file's message", text);
    }
}

void checkCms(const Run& run, const Expectation& expected, bool verbose) {
    if (expected.outcome == Outcome::judgeError) {
        require(run.output.empty(), "talvekCms wrote an outcome on a judge error", run.output);
        requireJudgeErrorLine(run, "talvekCms");
        return;
    }
    const bool accepted = expected.outcome == Outcome::accepted;
    require(run.output == (accepted ? "1.0\n" : "0.0\n"), "talvekCms's outcome", run.output);
    const std::string failure = failureSummary(expected);
    std::string shown;
    if (verbose) {
        shown = accepted ? "OK " + talvek::caseCountText(expected.result) : "Wrong Answer " + failure;
    } else {
        shown = accepted ? "translate:success" : "translate:wrong";
    }
    shown += "\n";
    if (!accepted) shown += "ADMIN_MESSAGE: " + failure + "\n";
    require(run.error == shown, "talvekCms's standard error", run.error);
}

void checkCmsTerse(const Run& run, const Expectation& expected) { checkCms(run, expected, false); }
void checkCmsVerbose(const Run& run, const Expectation& expected) { checkCms(run, expected, true); }

// Standard output is the verdict, OK or WRONG, the comment and, for an
// accepted output, the percentage.
void checkOioioi(const Run& run, const Expectation& expected) {
    if (expected.outcome == Outcome::judgeError) {
        require(run.output.empty(), "talvekOioioi wrote a verdict on a system error", run.output);
        requireJudgeErrorLine(run, "talvekOioioi");
        return;
    }
    require(run.error.empty(), "talvekOioioi wrote to standard error", run.error);
    const std::string verdict = expected.outcome == Outcome::accepted
                                    ? "OK\n" + talvek::caseCountText(expected.result) + "\n100\n"
                                    : "WRONG\n" + failureSummary(expected) + "\n";
    require(run.output == verdict, "talvekOioioi's verdict", run.output);
}

// Standard error, which HUSTOJ appends to diff.out, is the summary line.
void checkHustoj(const Run& run, const Expectation& expected) {
    require(run.output.empty(), "talvekHustoj wrote to standard output", run.output);
    if (expected.outcome == Outcome::judgeError) {
        requireJudgeErrorLine(run, "talvekHustoj");
        return;
    }
    require(run.error == summary(expected) + "\n", "talvekHustoj's message", run.error);
    requireOneLine(run.error, "talvekHustoj's message");
}

// The score file holds the full score or 0, the message file the summary
// without a line end; a failure writes neither.
void checkLemon(const Run& run, const Expectation& expected) {
    require(run.output.empty(), "talvekLemon wrote to standard output", run.output);
    std::string score;
    std::string message;
    const bool wroteScore = readFolderFile("score", score);
    const bool wroteMessage = readFolderFile("message", message);
    if (expected.outcome == Outcome::judgeError) {
        requireJudgeErrorLine(run, "talvekLemon");
        require(!wroteScore && !wroteMessage, "talvekLemon wrote a score file or a message file on a failure");
        return;
    }
    require(run.error.empty(), "talvekLemon wrote to standard error", run.error);
    require(wroteScore && score == (expected.outcome == Outcome::accepted ? "10\n" : "0\n"), "talvekLemon's score",
            score);
    require(wroteMessage && message == summary(expected), "talvekLemon's message", message);
    requireOneLine(message + "\n", "talvekLemon's message");
}

// Standard output is the score, standard error the summary line; a judge
// error's reason stands on standard output in place of a score.
void checkSyzoj(const Run& run, const Expectation& expected) {
    if (expected.outcome == Outcome::judgeError) {
        require(startsWith(run.output, "talvekSyzoj: "), "talvekSyzoj's judge error", run.output);
        requireOneLine(run.output, "talvekSyzoj's judge error");
        require(run.error.empty(), "talvekSyzoj wrote a message on a judge error", run.error);
        return;
    }
    require(run.output == (expected.outcome == Outcome::accepted ? "100\n" : "0\n"), "talvekSyzoj's score",
            run.output);
    require(run.error == summary(expected) + "\n", "talvekSyzoj's message", run.error);
    requireOneLine(run.error, "talvekSyzoj's message");
}

// testlib's reading of an output, which SIO2's checkers keep too.
constexpr unsigned testlibReading = skipsByteOrderMark | testlibBlanks;

// The protocols under test, one row each; rows of one program in a row are
// its variants, of which each input runs one, picked by the input's bytes,
// so that a program's variants cost no more runs than one. The files are
// those SYZOJ's judge names; the judged output is in user_out.
const std::vector<Protocol>& protocols() {
    static const std::vector<Protocol> table{
        {"talvekValidator", &talvek::validatorProgram, {"/input", "/answer", "/feedback"}, readsStandardInput,
         {{42, 43, 43, 43, 1}},
         {"feedback/judgemessage.txt", "feedback/teammessage.txt", "feedback/judgeerror.txt", "feedback/judgement.txt",
          "feedback/judgementdetails.txt"},
         checkValidator},
        {"talvekTestlib", &talvek::testlibProgram, {"/input", "/user_out", "/answer"}, testlibReading,
         {{0, 1, 2, 2, 3}}, {}, checkTestlib},
        {"talvekTestlib", &talvek::testlibProgram, {"/input", "/user_out", "/answer", "/report"}, testlibReading,
         {{0, 1, 2, 2, 3}}, {"report"}, checkTestlibReport},
        {"talvekTestlib", &talvek::testlibProgram, {"/input", "/user_out", "/answer", "/report", "-appes"},
         testlibReading, {{0, 1, 2, 2, 3}}, {"report"}, checkTestlibXml},
        {"talvekCms", &talvek::cmsProgram, {"/input", "/answer", "/user_out"}, fromFiles, {{0, 0, 0, 0, 1}}, {},
         checkCmsTerse},
        {"talvekCms", &talvek::cmsVerboseProgram, {"/input", "/answer", "/user_out"}, fromFiles, {{0, 0, 0, 0, 1}},
         {}, checkCmsVerbose},
        {"talvekOioioi", &talvek::oioioiProgram, {"/input", "/user_out", "/answer"}, testlibReading,
         {{0, 0, 0, 0, 3}}, {}, checkOioioi},
        {"talvekHustoj", &talvek::hustojProgram, {"/input", "/answer", "/user_out"}, fromFiles, {{0, 1, 1, 1, 3}}, {},
         checkHustoj},
        {"talvekLemon", &talvek::lemonProgram, {"/input", "/user_out", "/answer", "10", "/score", "/message"},
         fromFiles, {{0, 0, 0, 0, 1}}, {"score", "message"}, checkLemon},
        {"talvekSyzoj", &talvek::syzojProgram, {}, runsInFolder, {{0, 0, 0, 0, 1}}, {}, checkSyzoj},
    };
    return table;
}

void removeFolder() {
    if (folder.path.empty()) return;
    for (const char* name : {"input", "answer", "user_out"}) ::unlink(inFolder(name).c_str());
    for (const Protocol& protocol : protocols()) {
        for (const std::string& name : protocol.writes) ::unlink(inFolder(name).c_str());
    }
    ::rmdir(inFolder("feedback").c_str());
    ::rmdir(folder.path.c_str());
}

// The answer and the output, each repeated on lines of their own until the
// report of the answer against the output passes the judge message limit.
void repeatUntilCut(std::string& answer, std::string& output) {
    std::string report;
    runInMemory(answer, output, report);
    if (report.empty()) return;
    const std::string answerOnce = answer + "\n";
    const std::string outputOnce = output + "\n";
    const std::size_t times = judgeMessageLimit / report.size() + 2;
    answer.clear();
    output.clear();
    for (std::size_t i = 0; i < times && answer.size() + output.size() < repeatedInputLimit; ++i) {
        answer += answerOnce;
        output += outputOnce;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = temporary != nullptr && *temporary != '\0' ? temporary : "/tmp";
    pattern += "/adapterFuzz.XXXXXX";
    require(::mkdtemp(&pattern[0]) != nullptr, "cannot make the private folder", pattern);
    folder.path = pattern;
    require(::mkdir(inFolder("feedback").c_str(), 0700) == 0, "cannot make the feedback folder");
    folder.descriptor = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folder.startedIn = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    require(folder.descriptor >= 0 && folder.startedIn >= 0, "cannot open the folders");
    // The table, which removeFolder reads, is made first, so that it is
    // destroyed only after removeFolder has run at exit.
    protocols();
    std::atexit(removeFolder);
    writeFolderFile("input", "the test's input, which no protocol reads\n");
    folder.output = ::memfd_create("standardOutput", MFD_CLOEXEC);
    folder.error = ::memfd_create("standardError", MFD_CLOEXEC);
    require(folder.output >= 0 && folder.error >= 0, "memfd_create failed");
    for (int fd = 0; fd < 3; ++fd) {
        folder.saved[static_cast<std::size_t>(fd)] = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        require(folder.saved[static_cast<std::size_t>(fd)] >= 0, "cannot keep a standard stream");
    }
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(folder.saved[2])));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find(splitMarker);
    std::string answer = input.substr(0, marker);
    std::string output = marker == std::string::npos ? std::string() : input.substr(marker + splitMarker.size());
    if (size % 2 == 1) output = byteOrderMark + output;
    if (size / 2 % 8 == 7) repeatUntilCut(answer, output);
    writeFolderFile("answer", answer);
    writeFolderFile("user_out", output);

    // What the core and the model say of the output as each protocol reads
    // it, with or without a byte order mark, with either set of blanks after
    // the last case; each made when a protocol first needs it.
    std::array<Expectation, 4> expectations;
    std::array<bool, 4> made{};
    const std::vector<Protocol>& table = protocols();
    const std::size_t pick = std::hash<std::string>()(input);
    for (auto variants = table.begin(); variants != table.end();) {
        const auto end = std::find_if(variants, table.end(),
                                      [&](const Protocol& row) { return std::strcmp(row.name, variants->name) != 0; });
        const auto count = static_cast<std::size_t>(end - variants);
        const Protocol& protocol = variants[static_cast<std::ptrdiff_t>(pick % count)];
        variants = end;
        const bool afterMark = (protocol.traits & skipsByteOrderMark) != 0 && startsWith(output, byteOrderMark);
        const bool fourBlanks = (protocol.traits & testlibBlanks) != 0;
        const std::size_t which = (afterMark ? 1 : 0) + (fourBlanks ? 2 : 0);
        if (!made[which]) {
            expectations[which] = expect(answer, afterMark ? output.substr(byteOrderMark.size()) : output,
                                         fourBlanks ? isTestlibBlank : isBlank);
            made[which] = true;
        }
        const Expectation& expected = expectations[which];
        const Run run = runProtocol(protocol);
        const int status = statusOf(protocol, expected.outcome);
        require(run.status == status, "a protocol's exit status",
                commandLine(protocol) + ": " + std::to_string(run.status) + ", expected " + std::to_string(status) +
                    "; " + run.error);
        protocol.check(run, expected);
    }
    return 0;
}
