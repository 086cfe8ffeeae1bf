#include "judging/caseJudging.hpp"

#include <new>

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
    try {
        std::string_view line;
        for (std::int32_t i = 0; i < lineCount; ++i) {
            // Lines missing at the end of the input hold no pairs.
            if (!readLine(correct, buffer, line)) break;
            bool invalid = false;
            scanLinePairs(
                line, [&](PairKey key) { if (!invalid) addExpected(table, key); },
                [&](std::string_view token) {
                    if (invalid) return;
                    invalid = true;
                    result.badToken.assign(token.substr(0, 33));
                });
            if (invalid) {
                result.status = LoadStatus::invalidToken;
                return result;
            }
        }
        sealTable(table);
    } catch (const std::bad_alloc&) {
        result.status = LoadStatus::outOfMemory;
    }
    return result;
}

std::int64_t judgeOutputCase(InputReader& output, std::int32_t correctLineCount, std::int32_t outputLineCount,
                             PairTable& table, LineBuffer& buffer, ReportSink& report) {
    std::int64_t incorrect = 0;
    if (correctLineCount != outputLineCount) {
        LineText line;
        line.add("Incorrect output. ").addInt(correctLineCount).add(" != ").addInt(outputLineCount).add("\n");
        putFinding(report, line);
        ++incorrect;
    }
    LineOrderCheck order;
    std::string_view line;
    for (std::int32_t i = 0; i < outputLineCount; ++i) {
        // Past the end of the input every announced line is empty.
        if (!readLine(output, buffer, line)) break;
        order.startLine();
        scanLinePairs(
            line,
            [&](PairKey key) {
                if (order.check(key, report)) ++incorrect;
                if (!matchPair(table, key)) {
                    putPairFinding(report, key, " not in input.\n");
                    ++incorrect;
                }
            },
            [&](std::string_view token) {
                LineText line;
                putFinding(report, line.add("Incorrect output. ").addToken(token).add(" is not a pair.\n"));
                ++incorrect;
            });
        // A reader of the report that went away needs no more findings.
        if (report.failed) return incorrect;
    }
    return incorrect + sweepUnmatched(table, report);
}

std::int64_t sweepUnmatched(const PairTable& table, ReportSink& report) {
    std::int64_t unmatched = 0;
    forEachUnmatched(table, [&](PairKey key) {
        putPairFinding(report, key, " not in output.\n");
        ++unmatched;
    });
    return unmatched;
}

}  // namespace talvek
