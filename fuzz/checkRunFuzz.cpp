// libFuzzer target for the whole run. One fuzz input holds the correct file,
// the marker "====\n" and then the judged output (no marker: all of it is the
// correct file and the output is empty). The run's report must be, byte for
// byte, the report of the plain stdio model the unit tests compare with; it
// is also checked for the shape every report must have, and the same run
// through the descriptor reader with a small block size must give the same
// bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/vocabulary.hpp"
#include "checkRun.hpp"
#include "referenceModel.hpp"

namespace {

using talvek::Maybe;
using talvek::RunEnd;
using talvek::RunResult;
using talvek::TextView;

constexpr TextView splitMarker = "====\n";

void require(bool holds, const char* what, TextView line = {}) {
    if (holds) return;
    std::fprintf(stderr, "report invariant broken: %s [%.*s]\n", what, static_cast<int>(line.size()), line.data());
    std::abort();
}

// "%d" exactly as the report prints it: no plus sign, no leading zero. No
// printed number comes near the 64-bit range, so a longer one is refused.
Maybe<std::int64_t> takeInt(TextView& text) {
    const std::size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
    std::size_t end = digitsFrom;
    std::int64_t magnitude = 0;
    for (; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end) {
        if (end - digitsFrom == 18) return {};
        magnitude = magnitude * 10 + (text[end] - '0');
    }
    if (end == digitsFrom) return {};
    const TextView digits = text.substr(0, end);
    const TextView unsignedDigits = digits.substr(digitsFrom);
    if (unsignedDigits.size() > 1 && unsignedDigits.front() == '0') return {};
    if (digits == "-0") return {};
    text.removePrefix(digits.size());
    return {true, digitsFrom == 1 ? -magnitude : magnitude};
}

bool takeLiteral(TextView& text, TextView literal) {
    if (text.substr(0, literal.size()) != literal) return false;
    text.removePrefix(literal.size());
    return true;
}

bool isInt32(std::int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

struct PrintedPair {
    std::int64_t larger;
    std::int64_t smaller;
};

Maybe<PrintedPair> takePair(TextView& text) {
    const auto larger = takeInt(text);
    if (!larger.present || !takeLiteral(text, "-")) return {};
    const auto smaller = takeInt(text);
    if (!smaller.present || !isInt32(larger.value) || !isInt32(smaller.value) || larger.value < smaller.value) {
        return {};
    }
    return {true, PrintedPair{larger.value, smaller.value}};
}

// A token display: 1 to 32 printable bytes, then "..." only after 32.
bool takeTokenDisplay(TextView& text, TextView suffix) {
    const auto end = text.find(suffix);
    if (end == TextView::npos) return false;
    TextView shown = text.substr(0, end);
    if (shown.size() == 35 && shown.substr(32) == "...") shown.removeSuffix(3);
    if (shown.empty() || shown.size() > 32) return false;
    for (const char byte : shown) {
        if (byte == ' ') return false;
    }
    text.removePrefix(end);
    return true;
}

enum class FindingKind { countDiffers, notInInput, notInOutput, orderBroken, notAPair };

// The body of a finding, after "Incorrect output. ", line end included.
Maybe<FindingKind> findingKind(TextView body, PrintedPair& swept) {
    TextView rest = body;
    const auto first = takeInt(rest);
    if (first.present && takeLiteral(rest, " != ")) {
        const auto second = takeInt(rest);
        if (second.present && rest == "\n" && isInt32(first.value) && isInt32(second.value) &&
            first.value != second.value) {
            return {true, FindingKind::countDiffers};
        }
        return {};
    }
    rest = body;
    const auto pair = takePair(rest);
    if (pair.present) {
        if (rest == " not in input.\n") return {true, FindingKind::notInInput};
        if (rest == " not in output.\n") {
            swept = pair.value;
            return {true, FindingKind::notInOutput};
        }
        if (takeLiteral(rest, " not bigger or equal to ")) {
            const auto previous = takePair(rest);
            if (previous.present && rest == ".\n" &&
                (pair.value.larger < previous.value.larger || pair.value.smaller < previous.value.smaller)) {
                return {true, FindingKind::orderBroken};
            }
            return {};
        }
    }
    rest = body;
    if (takeTokenDisplay(rest, " is not a pair.\n") && rest == " is not a pair.\n") {
        return {true, FindingKind::notAPair};
    }
    return {};
}

bool isTokenMessage(TextView line) {
    TextView rest = line;
    return takeLiteral(rest, "invalid correct file: ") && takeTokenDisplay(rest, " is not a pair\n") &&
           rest == " is not a pair\n";
}

// Walks the report case by case and holds it against the run's result.
void checkReport(TextView report, const RunResult& result) {
    for (const char byte : report) {
        const auto value = static_cast<unsigned char>(byte);
        require(byte == '\n' || (value >= 0x20 && value <= 0x7E), "byte outside printable ASCII");
    }
    std::vector<std::int64_t> verdicts;
    std::string firstFinding;
    std::int64_t headers = 0;
    RunEnd end = RunEnd::correctFileEnded;
    TextView rest = report;
    while (!rest.empty()) {
        require(end == RunEnd::correctFileEnded, "text after the run's last message", rest.substr(0, 80));
        TextView header = rest;
        require(takeLiteral(header, "\n-----------------------------\nTest Case "), "case without header",
                rest.substr(0, 80));
        const auto number = takeInt(header);
        require(number.present && number.value == headers + 1 && takeLiteral(header, "\n"), "header numbering", rest.substr(0, 80));
        ++headers;
        rest = header;

        std::int64_t findings = 0;
        bool sweeping = false;
        Maybe<PrintedPair> lastSwept;
        for (;;) {
            const auto lineEnd = rest.find('\n');
            require(lineEnd != TextView::npos, "case ends without a verdict");
            const TextView line = rest.substr(0, lineEnd + 1);
            rest.removePrefix(line.size());
            TextView body = line;
            if (takeLiteral(body, "Incorrect output. ")) {
                PrintedPair swept{};
                const auto kind = findingKind(body, swept);
                require(kind.present, "malformed finding", line);
                require(kind.value != FindingKind::countDiffers || findings == 0, "count finding not first", line);
                if (kind.value == FindingKind::notInOutput) {
                    require(!lastSwept.present || lastSwept.value.larger < swept.larger ||
                                (lastSwept.value.larger == swept.larger && lastSwept.value.smaller < swept.smaller),
                            "unmatched pairs not in ascending key order", line);
                    lastSwept = {true, swept};
                    sweeping = true;
                } else {
                    require(!sweeping, "finding after the sweep began", line);
                }
                if (firstFinding.empty()) firstFinding = std::string(line);
                ++findings;
                continue;
            }
            if (line == "### CORRECT ANSWER\n") {
                require(findings == 0, "correct verdict after findings", line);
                verdicts.push_back(0);
                break;
            }
            if (takeLiteral(body, "### WRONG ANSWER: ")) {
                const auto count = takeInt(body);
                require(count.present && body == " incorrects\n" && count.value == findings && findings > 0,
                        "wrong-answer count differs from the findings printed", line);
                verdicts.push_back(count.value);
                break;
            }
            require(findings == 0, "run message after findings", line);
            if (line == "premature end of output\n") {
                end = RunEnd::prematureOutputEnd;
            } else if (line == "out of memory\n") {
                end = RunEnd::outOfMemory;
            } else {
                require(isTokenMessage(line), "unknown line", line);
                end = RunEnd::invalidCorrectFile;
            }
            break;
        }
    }
    require(result.casesBegun == headers, "cases begun differ from headers");
    require(result.casesJudged == static_cast<std::int64_t>(verdicts.size()), "cases judged differ from verdicts");
    require(result.casesCorrect == std::count(verdicts.begin(), verdicts.end(), 0), "correct cases differ from verdicts");
    const auto failed = std::find_if(verdicts.begin(), verdicts.end(), [](std::int64_t count) { return count != 0; });
    require(result.firstFailedCase == (failed == verdicts.end() ? 0 : failed - verdicts.begin() + 1) &&
                result.firstFailedIncorrect == (failed == verdicts.end() ? 0 : *failed),
            "first failed case differs from verdicts");
    require(result.end == end, "run end differs from the report's last message");
    require(result.firstFinding.view() == firstFinding, "first finding differs from the report");
}

// The model reads through stdio and a std::map, sharing no code with the
// checker; it gives the expected report on every input the target builds (a
// correct file that cannot be opened, or memory running out, never arise
// here).
void requireModelReport(TextView correct, TextView output, const std::string& report) {
    const std::string expected = talvek::testing::referenceReport(std::string(correct), std::string(output));
    if (report == expected) return;
    const auto differ = std::mismatch(report.begin(), report.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(differ.first - report.begin());
    const std::size_t lineStart = at == 0 ? 0 : report.rfind('\n', at - 1) + 1;
    const auto shown = [&](const std::string& text) { return text.substr(std::min(lineStart, text.size()), 160); };
    std::fprintf(stderr, "report differs from the model's at byte %zu\nchecker: [%s]\nmodel:   [%s]\n", at,
                 shown(report).c_str(), shown(expected).c_str());
    std::abort();
}

RunResult runInMemory(TextView correct, TextView output, std::string& report) {
    auto correctInput = talvek::memoryInput(correct);
    auto outputInput = talvek::memoryInput(output);
    auto sink = talvek::stringReport(report);
    return talvek::runCheck(correctInput, outputInput, sink);
}

int memoryFile(TextView bytes) {
    const int fd = ::memfd_create("fuzz", MFD_CLOEXEC);
    require(fd >= 0, "memfd_create failed");
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        require(wrote > 0, "memfd write failed");
        done += static_cast<std::size_t>(wrote);
    }
    require(::lseek(fd, 0, SEEK_SET) == 0, "memfd seek failed");
    return fd;
}

RunResult runThroughDescriptors(TextView correct, TextView output, std::size_t blockSize,
                                std::string& report) {
    const int correctFd = memoryFile(correct);
    const int outputFd = memoryFile(output);
    RunResult result;
    {
        auto correctInput = talvek::fdInput(correctFd, blockSize);
        auto outputInput = talvek::fdInput(outputFd, blockSize);
        auto sink = talvek::stringReport(report);
        result = talvek::runCheck(correctInput, outputInput, sink);
    }
    ::close(correctFd);
    ::close(outputFd);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TextView input(reinterpret_cast<const char*>(data), size);
    const auto marker = input.find(splitMarker);
    const TextView correct = input.substr(0, marker);
    const TextView output =
        marker == TextView::npos ? TextView{} : input.substr(marker + splitMarker.size());

    std::string report;
    const RunResult result = runInMemory(correct, output, report);
    requireModelReport(correct, output, report);
    checkReport(report, result);

    // Block sizes of a few bytes make every count, line and token straddle
    // block boundaries somewhere. A long input's lines still span many blocks
    // of a few hundred bytes, at a hundredth of the reads.
    const std::size_t blockSize = size < 65536 ? 1 + size % 7 : 251 + size % 7;
    std::string blockReport;
    const RunResult blockResult = runThroughDescriptors(correct, output, blockSize, blockReport);
    require(blockReport == report, "descriptor reader report differs from the in-memory one");
    require(blockResult.casesJudged == result.casesJudged && blockResult.casesCorrect == result.casesCorrect &&
                blockResult.firstFailedCase == result.firstFailedCase && blockResult.casesBegun == result.casesBegun &&
                blockResult.end == result.end && blockResult.firstFinding.view() == result.firstFinding.view(),
            "descriptor reader result differs from the in-memory one");
    return 0;
}
