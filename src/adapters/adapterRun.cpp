#include "adapters/adapterRun.hpp"

#include <cstring>
#include <new>

#include "base/vocabulary.hpp"
#include "platform/capabilities.hpp"
#include "platform/system.hpp"
#include "report/messages.hpp"

namespace talvek {

namespace {

bool isTestlibBlank(unsigned char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

// testlib, problemtools and BAPCtools all take text after the last case for
// a wrong output, while blanks there are fine. The rest is read through the
// reader's own block, so it costs time in its length and no memory; only
// the first line of text is kept, to show its first token.
void checkTextAfterLastCase(InputReader& output, TrailingBlanks blanks, ReportSink& report, AdapterCheck& check) {
    bool (*const isTrailingBlank)(unsigned char) = blanks == TrailingBlanks::testlib ? isTestlibBlank : isBlank;
    if (!skipBytes(output, isTrailingBlank)) {
        if (output.failed) {
            putUnreadableOutput(report);
            flush(report);
            check.result.end = RunEnd::outputUnreadable;
            check.verdict = Verdict::judgeError;
        }
        return;
    }
    const auto buffer = uninitialized<LineBuffer>();
    TextView line;
    readLine(output, *buffer, line);
    std::size_t tokenEnd = 0;
    while (tokenEnd < line.size() && !isTrailingBlank(static_cast<unsigned char>(line[tokenEnd]))) ++tokenEnd;
    putTextAfterLastCase(report, check.result.casesBegun, line.substr(0, tokenEnd));
    flush(report);
    check.textAfterLastCase = true;
    check.verdict = Verdict::wrongAnswer;
}

AdapterCheck judged(const char* correctPath, InputReader& correct, InputReader& output, TrailingBlanks blanks,
                    ReportSink& report) {
    AdapterCheck check;
    check.correctOpened = true;
    check.outputOpened = true;
    // The run ends silently where the correct file has no first count, be it
    // all blanks or text that is not a count. Only the first is a file with
    // no cases; the other is broken, and no verdict may come of it. The
    // blanks skipped here are those the run's first count would skip.
    const bool hasText = skipBlanks(correct);
    check.result = runCheck(correct, output, report);
    check.verdict = adapterVerdict(check.result);
    const bool noFirstCount =
        hasText && check.result.casesBegun == 0 && check.result.end == RunEnd::correctFileEnded;
    // A file with no cases has the whole output after its last case, as
    // testlib reads it: any text there is the same wrong answer.
    if (check.verdict == Verdict::accepted && !noFirstCount) checkTextAfterLastCase(output, blanks, report, check);
    // A count that failed to be read stops the reader at its first byte
    // that is not part of one, or at the end of the output.
    if (check.result.end == RunEnd::prematureOutputEnd) check.outputRanOut = inputEnded(output);
    if (noFirstCount) {
        check.verdict = Verdict::judgeError;
        check.judgeError = noFirstCountText(correctPath);
    } else if (check.verdict == Verdict::judgeError) {
        check.judgeError = judgeErrorText(check.result, correctPath);
    }
    return check;
}

// A file the check opened is closed when the check ends, however it ends:
// a protocol also runs in process, many times over (the fuzz target drives
// it so), and must leave no descriptor behind.
struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { platform::closeFile(fd); }
};

AdapterCheck unopenedCorrectFile(const char* correctPath) {
    AdapterCheck check;
    check.judgeError = unopenableText(correctPath);
    return check;
}

}  // namespace

AdapterCheck checkForAdapter(const char* correctPath, const char* outputPath, ReportSink& report,
                             OutputRules rules) {
    auto correct = openInputFile(correctPath);
    if (!correct.present) return unopenedCorrectFile(correctPath);
    const ClosedAtEnd correctFile{correct.value.fd};
    Maybe<InputReader> output = openOutputFile(outputPath);
    if (output.present) {
        const ClosedAtEnd outputFile{output.value.fd};
        if (rules.skipsByteOrderMark) skipByteOrderMark(output.value);
        return judged(correctPath, correct.value, output.value, rules.trailingBlanks, report);
    }
    // An empty output is judged in its place, so that a correct file broken
    // in its first case still shows as a judge error, not as a verdict.
    InputReader empty = memoryInput({});
    AdapterCheck check = judged(correctPath, correct.value, empty, rules.trailingBlanks, report);
    check.outputOpened = false;
    return check;
}

AdapterCheck checkForAdapter(const char* correctPath, InputReader& output, ReportSink& report) {
    auto correct = openInputFile(correctPath);
    if (!correct.present) return unopenedCorrectFile(correctPath);
    const ClosedAtEnd correctFile{correct.value.fd};
    return judged(correctPath, correct.value, output, TrailingBlanks::format, report);
}

std::string contestantText(const AdapterCheck& check) {
    if (check.textAfterLastCase) return textAfterLastCaseText(check.result);
    if (check.verdict == Verdict::accepted) return "accepted: " + caseCountText(check.result);
    return failureText(check.result);
}

int adapterMain(const AdapterProgram& program, int argc, char** argv) {
    platform::prepareProcess();
    try {
        return program.judge(argc, argv);
    } catch (const std::bad_alloc&) {
        if (program.reportOutOfMemory == nullptr || !program.reportOutOfMemory(argc, argv)) {
            platform::writeAll(platform::standardError, program.outOfMemoryLine, std::strlen(program.outOfMemoryLine));
        }
        return program.judgeErrorStatus;
    }
}

}  // namespace talvek
