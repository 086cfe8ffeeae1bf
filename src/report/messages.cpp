#include "report/messages.hpp"

#include <algorithm>
#include <cstring>

namespace talvek {

namespace {

// The two digits of 0 to 99, in order: a number is written two digits to a
// division, which halves the divisions of a digit at a time.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

std::size_t digitCount(std::uint64_t value) {
    std::size_t count = 1;
    for (;;) {
        if (value < 10) return count;
        if (value < 100) return count + 1;
        if (value < 1000) return count + 2;
        if (value < 10000) return count + 3;
        value /= 10000;
        count += 4;
    }
}

}  // namespace

// Written by hand rather than with std::to_chars, which GCC's library gained
// only in version 8, so that the one-file sources build with GCC 7. The
// digits go straight to their places, last first, once their count is known.
LineText& LineText::addInt(std::int64_t value) {
    // The magnitude as unsigned, so that the lowest value negates too.
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
        bytes[size++] = '-';
        magnitude = 0 - magnitude;
    }
    size += digitCount(magnitude);
    char* place = bytes + size;
    while (magnitude >= 100) {
        place -= 2;
        std::memcpy(place, digitPairs + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        std::memcpy(place - 2, digitPairs + 2 * magnitude, 2);
    } else {
        place[-1] = static_cast<char>('0' + magnitude);
    }
    return *this;
}

LineText& LineText::addToken(TextView token) {
    const std::size_t count = std::min(token.size(), tokenDisplayBytes);
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(token[i]);
        bytes[size++] = byte >= 0x21 && byte <= 0x7E ? static_cast<char>(byte) : '?';
    }
    if (token.size() > tokenDisplayBytes) add("...");
    return *this;
}

std::string printableText(TextView text, std::size_t maxBytes) {
    std::string shown(text.substr(0, maxBytes));
    for (char& byte : shown) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20 || value > 0x7E) byte = '?';
    }
    return shown;
}

void putFinding(FindingSink& findings, const LineText& line) {
    put(findings.report, line.view());
    if (findings.first.size == 0) findings.first = line;
}

namespace {

constexpr TextView findingLead = "Incorrect output. ";

}  // namespace

void putFindingLineCount(FindingSink& findings, std::int32_t correctLineCount, std::int32_t outputLineCount) {
    LineText line;
    putFinding(findings, line.add(findingLead).addInt(correctLineCount).add(" != ").addInt(outputLineCount).add("\n"));
}

void putFindingOrder(FindingSink& findings, PairKey key, PairKey previous) {
    LineText line;
    putFinding(findings,
               line.add(findingLead).addPair(key).add(" not bigger or equal to ").addPair(previous).add(".\n"));
}

void putFindingNotInInput(FindingSink& findings, PairKey key) {
    LineText line;
    putFinding(findings, line.add(findingLead).addPair(key).add(" not in input.\n"));
}

void putFindingNotAPair(FindingSink& findings, TextView token) {
    LineText line;
    putFinding(findings, line.add(findingLead).addToken(token).add(" is not a pair.\n"));
}

void putFindingNotInOutput(FindingSink& findings, PairKey key) {
    LineText line;
    putFinding(findings, line.add(findingLead).addPair(key).add(" not in output.\n"));
}

void putNextCaseHeader(ReportSink& report, CaseHeader& header) {
    char* const digits = header.line.bytes + header.digitsAt;
    // The last digit is the one before the line feed.
    std::size_t last = header.line.size - 2 - header.digitsAt;
    for (;;) {
        if (digits[last] != '9') {
            ++digits[last];
            break;
        }
        digits[last] = '0';
        if (last == 0) {
            // All nines: one more digit, a 1 followed by zeros.
            digits[0] = '1';
            header.line.bytes[header.line.size - 1] = '0';
            header.line.add("\n");
            break;
        }
        --last;
    }
    put(report, header.line.view());
}

void putVerdict(ReportSink& report, std::int64_t incorrect) {
    if (incorrect == 0) {
        put(report, "### CORRECT ANSWER\n");
        return;
    }
    LineText line;
    put(report, line.add("### WRONG ANSWER: ").addInt(incorrect).add(" incorrects\n").view());
}

void putPrematureEnd(ReportSink& report) { put(report, "premature end of output\n"); }

void putOutOfMemory(ReportSink& report) { put(report, outOfMemoryLine); }

void putInvalidCorrectFile(ReportSink& report, TextView token) {
    LineText line;
    put(report, line.add("invalid correct file: ").addToken(token).add(" is not a pair\n").view());
}

// A path is shown as given, as the harness passed it.
void putUnreadableCorrectFile(ReportSink& report, const char* path) {
    put(report, "cannot read correct file ");
    put(report, path);
    put(report, "\n");
}

void putUnreadableOutput(ReportSink& report) { put(report, "cannot read judged output\n"); }

void putTextAfterLastCase(ReportSink& report, std::int64_t caseNumber, TextView token) {
    LineText line;
    if (caseNumber == 0) {
        line.add("text where the correct file has no case: ");
    } else {
        line.add("text after case ").addInt(caseNumber).add(", the last case: ");
    }
    line.addToken(token).add("\n");
    put(report, line.view());
}

void putUnopenableCorrectFile(ReportSink& report, const char* path) {
    put(report, "cannot open correct file ");
    put(report, path);
    put(report, "\n");
}

void putUsage(ReportSink& report, const char* programName) {
    put(report, "usage: ");
    put(report, programName);
    put(report, " <correct file>\n");
}

}  // namespace talvek
