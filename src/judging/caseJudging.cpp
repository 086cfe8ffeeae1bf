#include "judging/caseJudging.hpp"

#include "input/pairInputInline.hpp"
#include "judging/lineOrder.hpp"

namespace talvek {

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
// Measured on bench shape 1 (one case of 2,000,000 pairs): 140 ms, against
// 240 ms with every pair judged at once.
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
    OutputJudge(PairTable& caseTable, FindingSink& caseFindings)
        : table(caseTable), findings(caseFindings), pipelined(tableBytes(caseTable) >= pipelineFromBytes) {}

    PairTable& table;
    FindingSink& findings;
    const bool pipelined;
    LineOrderCheck order{};
    std::int64_t incorrect = 0;
    PendingPair ring[ringSize];
    std::size_t pushed = 0;
    std::size_t judged = 0;
    bool lineStarting = false;

    void startLine() { lineStarting = true; }

    void addPair(PairKey key) {
        const Probe probe = probeFor(table, key);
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
        putFindingNotAPair(findings, token);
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
        if (order.check(key, findings)) ++incorrect;
        if (!matchPair(table, probe)) {
            putFindingNotInInput(findings, key);
            ++incorrect;
        }
    }
};

// Reports every pair of the case the output never named, in key order.
// It is the last use of the table, which it takes apart.
std::int64_t sweepUnmatched(PairTable& table, FindingSink& findings) {
    const auto unmatched = takeUnmatched(table);
    for (const std::uint64_t code : unmatched) putFindingNotInOutput(findings, keyOfOrderCode(code));
    return static_cast<std::int64_t>(unmatched.size());
}

}  // namespace

std::int64_t judgeOutputCase(InputReader& output, std::int32_t correctLineCount, std::int32_t outputLineCount,
                             PairTable& table, LineBuffer& buffer, FindingSink& findings) {
    OutputJudge judge(table, findings);
    if (correctLineCount != outputLineCount) {
        putFindingLineCount(findings, correctLineCount, outputLineCount);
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
        if (findings.report.failed) return judge.incorrect;
    }
    judge.drain();
    if (output.failed) return judge.incorrect;
    return judge.incorrect + sweepUnmatched(table, findings);
}

}  // namespace talvek
