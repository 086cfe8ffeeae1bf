// The report's wording: every text the checker prints, and the two rules by
// which untrusted bytes are shown. The run and the judging code hand their
// findings and endings here; nothing else writes words into the report.
//
// A case's report is its header, one line per finding, each beginning
// "Incorrect output.", and one verdict line. Each finding adds exactly one to
// the case's incorrect count, so the functions that put one are the only
// ones named putFinding*; the run's own endings are put by the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/vocabulary.hpp"
#include "input/pairInput.hpp"
#include "report/report.hpp"

namespace talvek {

// A token shows at most this many of its bytes.
constexpr std::size_t tokenDisplayBytes = 32;

// One line of a message, built in place and then put whole. Its parts are
// bounded (integers and token displays), so it never runs out of room.
struct LineText {
    char bytes[192];
    std::size_t size = 0;

    LineText& add(TextView text) {
        std::memcpy(bytes + size, text.data(), text.size());
        size += text.size();
        return *this;
    }
    LineText& addInt(std::int64_t value);
    LineText& addPair(PairKey key) { return addInt(key.larger).add("-").addInt(key.smaller); }
    // The token rule: a token of the judged output or the correct file shows
    // its first 32 bytes, each byte outside 0x21 to 0x7E as '?' (a token has
    // no blanks, so a space in it could only be a lie), then "..." when the
    // token is longer.
    LineText& addToken(TextView token);

    TextView view() const { return TextView(bytes, size); }
};

// The outside-text rule: a path or a finding shown in an adapter's one-line
// message keeps bytes 0x20 to 0x7E, spaces included, shows every other byte
// as '?', and is cut to `maxBytes`.
std::string printableText(TextView text, std::size_t maxBytes);

// Where a case's findings go: the report, and the run's first finding, which
// the run's summary keeps (line end included; empty until one is made).
struct FindingSink {
    ReportSink& report;
    LineText first;
};

void putFinding(FindingSink& findings, const LineText& line);

// "Incorrect output. N != K": the line counts differ.
void putFindingLineCount(FindingSink& findings, std::int32_t correctLineCount, std::int32_t outputLineCount);
// "Incorrect output. A-B not bigger or equal to C-D.": the pair went down
// against the one before it on its line.
void putFindingOrder(FindingSink& findings, PairKey key, PairKey previous);
// "Incorrect output. A-B not in input.": the output named a pair the case lacks.
void putFindingNotInInput(FindingSink& findings, PairKey key);
// "Incorrect output. TOKEN is not a pair.": a token of the output.
void putFindingNotAPair(FindingSink& findings, TextView token);
// "Incorrect output. A-B not in output.": a pair of the case never named.
void putFindingNotInOutput(FindingSink& findings, PairKey key);

// "### CORRECT ANSWER" or "### WRONG ANSWER: N incorrects", "incorrects"
// even for 1.
void putVerdict(ReportSink& report, std::int64_t incorrect);

// The ways a run ends other than the correct file's end.
void putPrematureEnd(ReportSink& report);
void putOutOfMemory(ReportSink& report);
// The out-of-memory line on its own, for a run that ends before its report
// has a buffer.
constexpr TextView outOfMemoryLine = "out of memory\n";
void putInvalidCorrectFile(ReportSink& report, TextView token);
void putUnreadableCorrectFile(ReportSink& report, const char* path);
void putUnreadableOutput(ReportSink& report);
// "text after case N, the last case: TOKEN": the adapters' ending for an
// output that goes on past the last case; TOKEN is the first token there.
// With N 0, a correct file with no case: "text where the correct file has
// no case: TOKEN".
void putTextAfterLastCase(ReportSink& report, std::int64_t caseNumber, TextView token);
void putUnopenableCorrectFile(ReportSink& report, const char* path);
void putUsage(ReportSink& report, const char* programName);

// "\n-----------------------------\nTest Case N\n": the header that opens
// each case's report, kept by the run from case to case. Each header's
// number is the last one's counted up by one in its own digits, which costs
// a few instructions where writing the number afresh costs a hundred: a
// measurable part of a small case.
struct CaseHeader {
    LineText line = startingLine();
    // Where the number's digits begin.
    std::size_t digitsAt = line.size - 2;

    // The header of case 0, which no report shows.
    static LineText startingLine() {
        LineText text;
        text.add("\n-----------------------------\nTest Case 0\n");
        return text;
    }
};

// Puts the header of the case after the last one put (the first case's for
// a new CaseHeader).
void putNextCaseHeader(ReportSink& report, CaseHeader& header);

}  // namespace talvek
