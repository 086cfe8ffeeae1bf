#include "judging/caseJudging.hpp"

#include "input/pairInputInline.hpp"
#include "judging/lineOrder.hpp"

namespace talvek {

LoadResult loadCorrectCase(InputReader& correct, std::int32_t lineCount, PairTable& table, LineBuffer& buffer) {
    LoadResult result;
    TextView line;
    for (std::int32_t i = 0; i < lineCount; ++i) {
        // Lines missing at the end of the input hold no pairs; a line cut
        // short by a read error is not scanned.
        if (!readLine(correct, buffer, line) || correct.failed) break;
        bool invalid = false;
        scanLinePairs(
            line, [&](PairKey key) { if (!invalid) addExpected(table, key); },
            [&](TextView token) {
                if (invalid) return;
                invalid = true;
                const TextView shown = token.substr(0, tokenDisplayBytes + 1);
                result.badToken.assign(shown.data(), shown.size());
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
constexpr std::size_t pipelineFromBytes = std::size_t{256} << 10;

// A pair on its way through the pipeline: its probe, and whether it went
// down against the pair before it, which was checked as it was read. The
// pair itself is not kept, as its probe gives it back (keyOfProbe) for the
// rare finding that shows it.
struct PendingPair {
    Probe probe;
    bool wentDown;
};

// Reports every pair of the case the output never named, in key order.
// It is the last use of the table, which it takes apart.
std::int64_t sweepUnmatched(PairTable& table, FindingSink& findings) {
    const auto unmatched = takeUnmatched(table);
    for (const std::uint64_t code : unmatched) putFindingNotInOutput(findings, keyOfOrderCode(code));
    return static_cast<std::int64_t>(unmatched.size());
}

// How a case's table is searched: a direct table at the places its tags give, a
// small table's probe at once, a large one's through the pipeline.
enum class Search { direct, probed, pipelined };

// Judges the output's lines, the pairs of a pipelined table `judgeLag` pairs
// after they are read and every other table's at once. Each search is a loop
// of its own, with no more state than it needs, held in locals rather than
// in a struct, so that the compiler keeps it in registers across the scan's
// inlined loop.
struct LinesJudged {
    std::int64_t incorrect;
    // The pairs of the table that the lines named for the first time.
    std::size_t matched;
    // A direct table's marks of the pairs named.
    std::uint32_t directMatched;
    bool reportFailed;
};

template <Search search>
LinesJudged judgeLines(InputReader& output, std::int32_t outputLineCount, const SealedView view,
                       const DirectView direct, LineBuffer& buffer, FindingSink& findings) {
    constexpr bool pipelined = search == Search::pipelined;
    std::int64_t incorrect = 0;
    std::size_t matched = 0;
    std::uint32_t directMatched = 0;
    LineOrderCheck order{};
    // The ring holds the last `judgeLag` pairs read, the oldest at
    // ring[pushed % judgeLag] once it is full; a drain empties it. It is
    // left unset, as is the pair that each pair which went down went down
    // against: a slot is read only after it is written, and clearing them
    // would cost more than a small case's whole judging.
    PendingPair ring[pipelined ? judgeLag : 1];
    PairKey wentDownFrom[pipelined ? judgeLag : 1];
    std::size_t pushed = 0;

    const auto judgeSlot = [&](std::size_t slot) {
        const PendingPair& pending = ring[slot];
        if (pending.wentDown) {
            putFindingOrder(findings, keyOfProbe(view, pending.probe), wentDownFrom[slot]);
            ++incorrect;
        }
        if (!matchPair(view, pending.probe, matched)) {
            putFindingNotInInput(findings, keyOfProbe(view, pending.probe));
            ++incorrect;
        }
    };
    // Judges the pairs still in the ring, the oldest first.
    const auto drain = [&] {
        if (!pipelined) return;
        for (std::size_t i = pushed < judgeLag ? 0 : pushed - judgeLag; i < pushed; ++i) judgeSlot(i % judgeLag);
        pushed = 0;
    };
    // In the pipeline the pair is dead once it is hashed, and the previous
    // pair takes its place before that: a pair that outlived its hash would
    // be kept on the stack in halves, and a half loaded back in a whole word
    // stalls. Judged at once, the pair is kept for its finding, as giving it
    // back from its probe would cost a hostile output's every finding more.
    const auto addPair = [&](PairKey key) {
        if (pipelined) {
            // The oldest pair's slot is judged before this pair takes it.
            const std::size_t slot = pushed % judgeLag;
            if (pushed >= judgeLag) judgeSlot(slot);
            const bool wentDown = order.goesDown(key);
            if (wentDown) wentDownFrom[slot] = order.previous;
            order.previous = key;
            const Probe probe = probeFor(view, key);
            prefetchProbe(view, probe);
            ring[slot] = {probe, wentDown};
            ++pushed;
        } else {
            if (order.goesDown(key)) {
                putFindingOrder(findings, key, order.previous);
                ++incorrect;
            }
            order.previous = key;
            bool found;
            if (search == Search::direct) {
                found = matchDirect(direct, hashOfKey(key, view.seed), directMatched, matched);
            } else {
                found = matchPair(view, probeFor(view, key), matched);
            }
            if (!found) {
                putFindingNotInInput(findings, key);
                ++incorrect;
            }
        }
    };
    // A bad token is reported at its place in reading order, so every pair
    // before it is judged first.
    const auto addBadToken = [&](TextView token) {
        drain();
        putFindingNotAPair(findings, token);
        ++incorrect;
    };

    TextView line;
    for (std::int32_t i = 0; i < outputLineCount; ++i) {
        // Past the end of the input every announced line is empty; a line
        // cut short by a read error is not judged.
        if (!readLine(output, buffer, line) || output.failed) break;
        order.startLine();
        scanLinePairs(line, addPair, addBadToken);
        // A reader of the report that went away needs no more findings.
        if (findings.report.failed) return {incorrect, matched, directMatched, true};
    }
    drain();
    return {incorrect, matched, directMatched, false};
}

}  // namespace

std::int64_t judgeOutputCase(InputReader& output, std::int32_t correctLineCount, std::int32_t outputLineCount,
                             PairTable& table, LineBuffer& buffer, FindingSink& findings) {
    std::int64_t incorrect = 0;
    if (correctLineCount != outputLineCount) {
        putFindingLineCount(findings, correctLineCount, outputLineCount);
        ++incorrect;
    }
    const SealedView view = viewOf(table);
    const DirectView direct = directViewOf(table);
    const LinesJudged judged =
        table.direct ? judgeLines<Search::direct>(output, outputLineCount, view, direct, buffer, findings)
        : tableBytes(table) >= pipelineFromBytes
            ? judgeLines<Search::pipelined>(output, outputLineCount, view, direct, buffer, findings)
            : judgeLines<Search::probed>(output, outputLineCount, view, direct, buffer, findings);
    incorrect += judged.incorrect;
    if (judged.reportFailed || output.failed) return incorrect;
    table.matched += judged.matched;
    table.directMatched |= judged.directMatched;
    return incorrect + sweepUnmatched(table, findings);
}

}  // namespace talvek
