#include "judging/caseJudging.hpp"

#include "input/pairInputInline.hpp"
#include "judging/lineOrder.hpp"

namespace talvek {

namespace {

void putPairFinding(ReportSink& report, PairKey key, std::string_view rest) {
    LineText line;
    line.add("Incorrect output. ").addInt(key.larger).add("-").addInt(key.smaller).add(rest);
    putFinding(report, line);
}

}  // namespace

LoadResult loadCorrectCase(InputReader& correct, std::int32_t lineCount, PairTable& table, LineBuffer& buffer) {
    LoadResult result;
    std::string_view line;
    for (std::int32_t i = 0; i < lineCount; ++i) {
        // Lines missing at the end of the input hold no pairs; a line cut
        // short by a read error is not scanned.
        if (!readLine(correct, buffer, line) || correct.failed) break;
        bool invalid = false;
        scanLinePairs(
            line, [&](PairKey key) { if (!invalid) addExpected(table, key); },
            [&](std::string_view token) {
                if (invalid) return;
                invalid = true;
                result.badToken.assign(token.substr(0, tokenDisplayBytes + 1));
            });
        if (invalid) {
            result.status = LoadStatus::invalidToken;
            return result;
        }
    }
    if (!correct.failed) sealTable(table);
    return result;
}

namespace {

// The output's pairs pass through a short pipeline: a pair's cell is
// prefetched when it is read and the pair is judged `judgeLag` pairs later,
// so that the table's cache misses overlap instead of following one another.
// Pairs are judged strictly in reading order. A table that fits in the
// core's cache has no misses to hide, and its pairs are judged at once.
constexpr std::size_t judgeLag = 32;
constexpr std::size_t ringSize = 64;
static_assert(ringSize > judgeLag);
constexpr std::size_t pipelineFromBytes = std::size_t{256} << 10;

struct PendingPair {
    PairKey key;
    Probe probe;
    bool startsLine;
};

struct OutputJudge {
    // The ring is left unset: a slot is read only after it is written, and
    // clearing it would cost more than a small case's whole judging.
    OutputJudge(PairTable& caseTable, ReportSink& caseReport)
        : table(caseTable),
          report(caseReport),
          seed(caseTable.seed),
          pipelined(tableBytes(caseTable) >= pipelineFromBytes) {}

    PairTable& table;
    ReportSink& report;
    const std::uint64_t seed;
    const bool pipelined;
    LineOrderCheck order{};
    std::int64_t incorrect = 0;
    PendingPair ring[ringSize];
    std::size_t pushed = 0;
    std::size_t judged = 0;
    bool lineStarting = false;

    void startLine() { lineStarting = true; }

    void addPair(PairKey key) {
        const Probe probe = probeFor(table, key, seed);
        const bool startsLine = lineStarting;
        lineStarting = false;
        if (!pipelined) {
            judge(key, probe, startsLine);
            return;
        }
        prefetchProbe(table, probe);
        ring[pushed++ % ringSize] = {key, probe, startsLine};
        if (pushed - judged > judgeLag) judgeNext();
    }

    // A bad token is reported at its place in reading order, so every pair
    // before it is judged first.
    void addBadToken(std::string_view token) {
        drain();
        LineText line;
        putFinding(report, line.add("Incorrect output. ").addToken(token).add(" is not a pair.\n"));
        ++incorrect;
    }

    void drain() {
        while (judged < pushed) judgeNext();
    }

    void judgeNext() {
        const PendingPair& pending = ring[judged++ % ringSize];
        judge(pending.key, pending.probe, pending.startsLine);
    }

    void judge(PairKey key, Probe probe, bool startsLine) {
        if (startsLine) order.startLine();
        if (order.check(key, report)) ++incorrect;
        if (!matchPair(table, probe)) {
            putPairFinding(report, key, " not in input.\n");
            ++incorrect;
        }
    }
};

}  // namespace

std::int64_t judgeOutputCase(InputReader& output, std::int32_t correctLineCount, std::int32_t outputLineCount,
                             PairTable& table, LineBuffer& buffer, ReportSink& report) {
    OutputJudge judge(table, report);
    if (correctLineCount != outputLineCount) {
        LineText line;
        line.add("Incorrect output. ").addInt(correctLineCount).add(" != ").addInt(outputLineCount).add("\n");
        putFinding(report, line);
        ++judge.incorrect;
    }
    std::string_view line;
    for (std::int32_t i = 0; i < outputLineCount; ++i) {
        // Past the end of the input every announced line is empty; a line
        // cut short by a read error is not judged.
        if (!readLine(output, buffer, line) || output.failed) break;
        judge.startLine();
        scanLinePairs(
            line, [&](PairKey key) { judge.addPair(key); }, [&](std::string_view token) { judge.addBadToken(token); });
        // A reader of the report that went away needs no more findings.
        if (report.failed) return judge.incorrect;
    }
    judge.drain();
    if (output.failed) return judge.incorrect;
    return judge.incorrect + sweepUnmatched(table, report);
}

std::int64_t sweepUnmatched(PairTable& table, ReportSink& report) {
    const auto unmatched = takeUnmatched(table);
    for (const std::uint64_t code : unmatched) putPairFinding(report, keyOfOrderCode(code), " not in output.\n");
    return static_cast<std::int64_t>(unmatched.size());
}

}  // namespace talvek
