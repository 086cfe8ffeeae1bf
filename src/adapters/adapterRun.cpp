#include "adapters/adapterRun.hpp"

#include <cstring>
#include <new>
#include <optional>

#include "platform/system.hpp"

namespace talvek {

namespace {

AdapterCheck judged(const char* correctPath, InputReader& correct, InputReader& output, ReportSink& report) {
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
    if (hasText && check.result.casesBegun == 0 && check.result.end == RunEnd::correctFileEnded) {
        check.verdict = Verdict::judgeError;
        check.judgeError = noFirstCountText(correctPath);
    } else if (check.verdict == Verdict::judgeError) {
        check.judgeError = judgeErrorText(check.result, correctPath);
    }
    return check;
}

AdapterCheck unopenedCorrectFile(const char* correctPath) {
    AdapterCheck check;
    check.judgeError = unopenableText(correctPath);
    return check;
}

}  // namespace

AdapterCheck checkForAdapter(const char* correctPath, const char* outputPath, ReportSink& report) {
    auto correct = openInputFile(correctPath);
    if (!correct) return unopenedCorrectFile(correctPath);
    std::optional<InputReader> output = openOutputFile(outputPath);
    if (output) return judged(correctPath, *correct, *output, report);
    // An empty output is judged in its place, so that a correct file broken
    // in its first case still shows as a judge error, not as a verdict.
    InputReader empty = memoryInput({});
    AdapterCheck check = judged(correctPath, *correct, empty, report);
    check.outputOpened = false;
    return check;
}

AdapterCheck checkForAdapter(const char* correctPath, InputReader& output, ReportSink& report) {
    auto correct = openInputFile(correctPath);
    if (!correct) return unopenedCorrectFile(correctPath);
    return judged(correctPath, *correct, output, report);
}

int adapterMain(int (*judge)(int, char**), int argc, char** argv, const char* outOfMemoryLine,
                int judgeErrorStatus, bool (*reportOutOfMemory)(int, char**)) {
    platform::prepareProcess();
    try {
        return judge(argc, argv);
    } catch (const std::bad_alloc&) {
        if (reportOutOfMemory == nullptr || !reportOutOfMemory(argc, argv)) {
            platform::writeAll(platform::standardError, outOfMemoryLine, std::strlen(outOfMemoryLine));
        }
        return judgeErrorStatus;
    }
}

}  // namespace talvek
