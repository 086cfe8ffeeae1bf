#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checkRun.hpp"
#include "judging/lineOrder.hpp"

namespace talvek {
namespace {

TEST(LineOrderCheck, ComparesEachComponentWithThePairJustBefore) {
    struct Case {
        std::vector<PairKey> line;
        std::string findings;
    };
    const std::vector<Case> cases = {
        {{{2, 1}, {3, 2}, {3, 2}, {4, 3}}, ""},
        {{{3, 2}, {4, 1}}, "Incorrect output. 4-1 not bigger or equal to 3-2.\n"},
        {{{5, 1}, {3, 0}, {4, 0}}, "Incorrect output. 3-0 not bigger or equal to 5-1.\n"},
        {{{1, -1}}, "Incorrect output. 1--1 not bigger or equal to 0-0.\n"},
        {{{-2147483647 - 1, -2147483647 - 1}},
         "Incorrect output. -2147483648--2147483648 not bigger or equal to 0-0.\n"},
    };
    for (const Case& c : cases) {
        std::string report;
        auto sink = stringReport(report);
        FindingSink findings{sink, {}};
        LineOrderCheck order;
        order.startLine();
        int made = 0;
        for (const PairKey key : c.line) {
            if (order.goesDown(key)) {
                putFindingOrder(findings, key, order.previous);
                ++made;
            }
            order.previous = key;
        }
        flush(sink);
        EXPECT_EQ(report, c.findings);
        EXPECT_EQ(made, static_cast<int>(std::count(c.findings.begin(), c.findings.end(), '\n')));
    }
}

TEST(LineOrderCheck, StartsEveryLineFromZero) {
    LineOrderCheck order;
    order.startLine();
    EXPECT_FALSE(order.goesDown({9, 8}));
    order.previous = {9, 8};
    order.startLine();
    EXPECT_FALSE(order.goesDown({2, 1}));
}

// Each header counts its number up from the last one's digits, across every
// carry into a new digit.
TEST(CaseHeader, NumbersTheCasesFromOne) {
    std::string report;
    auto sink = stringReport(report);
    CaseHeader header;
    std::string expected;
    for (int caseNumber = 1; caseNumber <= 100'000; ++caseNumber) {
        putNextCaseHeader(sink, header);
        expected += "\n-----------------------------\nTest Case " + std::to_string(caseNumber) + "\n";
    }
    flush(sink);
    EXPECT_EQ(report, expected);
}

struct RunCase {
    std::string name;
    std::string correct;
    std::string output;
    std::string findings;  // between the header of case 1 and its verdict
};

std::string runOn(const std::string& correct, const std::string& output, RunResult* result = nullptr) {
    std::string report;
    auto sink = stringReport(report);
    auto correctInput = memoryInput(correct);
    auto outputInput = memoryInput(output);
    const RunResult run = runCheck(correctInput, outputInput, sink);
    if (result) *result = run;
    return report;
}

const std::string header = "\n-----------------------------\nTest Case 1\n";

TEST(RunCheck, JudgesOneCaseByItsRules) {
    const std::vector<RunCase> cases = {
        {"correct answer", "2\n1-2 2-3\n3-4\n", "2\n2-1 3-2\n4-3\n", ""},
        {"missing and extra pair", "2\n1-2 2-3\n3-4\n", "2\n2-1 3-2\n5-4\n",
         "Incorrect output. 5-4 not in input.\nIncorrect output. 4-3 not in output.\n"},
        {"line count differs", "1\n1-2 2-3\n", "2\n2-1\n3-2\n", "Incorrect output. 1 != 2\n"},
        {"pairs spread differently", "1\n1-2 3-4\n", "2\n2-1\n\n", "Incorrect output. 1 != 2\nIncorrect output. 4-3 not in output.\n"},
        {"repeats", "1\n1-2 2-1 1-2\n", "1\n1-2 1-2 2-1\n", ""},
        {"outside pair at every mention", "1\n1-2\n", "1\n1-2 7-7 7-7\n",
         "Incorrect output. 7-7 not in input.\nIncorrect output. 7-7 not in input.\n"},
        {"output count zero", "1\n5-1 2-3 2-4\n", "0\n",
         "Incorrect output. 1 != 0\nIncorrect output. 3-2 not in output.\nIncorrect output. 4-2 not in output.\n"
         "Incorrect output. 5-1 not in output.\n"},
        {"negative output count", "1\n1-1\n", "-1\n",
         "Incorrect output. 1 != -1\nIncorrect output. 1-1 not in output.\n"},
        {"both counts zero", "0\n", "0\n", ""},
        {"order then membership", "1\n2-3\n", "1\n3-2 1-0\n",
         "Incorrect output. 1-0 not bigger or equal to 3-2.\nIncorrect output. 1-0 not in input.\n"},
        {"bad token between pairs keeps the previous pair", "1\n1-2 3-4\n", "1\n3-4 x 1-2\n",
         "Incorrect output. x is not a pair.\nIncorrect output. 2-1 not bigger or equal to 4-3.\n"},
        {"hyphen crossing a blank", "1\n3-4\n", "1\n3- 4\n", "Incorrect output. 4 is not a pair.\n"},
        {"long and unprintable token shown safely", "1\n1-1\n", "1\n1-1 \x01" "abcdefghijklmnopqrstuvwxyz0123456789\n",
         "Incorrect output. ?abcdefghijklmnopqrstuvwxyz01234... is not a pair.\n"},
        {"out of range pair", "1\n1-1\n", "1\n1-1 2147483648-1\n",
         "Incorrect output. 2147483648-1 is not a pair.\n"},
        {"missing output lines are empty", "2\n1-2\n3-4\n", "2\n1-2\n", "Incorrect output. 4-3 not in output.\n"},
    };
    for (const RunCase& c : cases) {
        const std::string verdict =
            c.findings.empty() ? "### CORRECT ANSWER\n"
                               : "### WRONG ANSWER: " +
                                     std::to_string(std::count(c.findings.begin(), c.findings.end(), '\n')) +
                                     " incorrects\n";
        EXPECT_EQ(runOn(c.correct, c.output), header + c.findings + verdict) << c.name;
    }
}

TEST(RunCheck, EndsAsTheInputsDictate) {
    RunResult result;
    EXPECT_EQ(runOn("", "1\n1-2\n", &result), "");
    EXPECT_EQ(result.end, RunEnd::correctFileEnded);
    EXPECT_EQ(result.casesBegun, 0);

    EXPECT_EQ(runOn("1\n1-2\n", "", &result), header + "premature end of output\n");
    EXPECT_EQ(result.end, RunEnd::prematureOutputEnd);
    EXPECT_EQ(result.casesJudged, 0);

    EXPECT_EQ(runOn("1\n1-2\n", "2147483648\n", &result), header + "premature end of output\n");

    EXPECT_EQ(runOn("1\n1-2 x\n", "1\n1-2\n", &result), header + "invalid correct file: x is not a pair\n");
    EXPECT_EQ(result.end, RunEnd::invalidCorrectFile);

    EXPECT_EQ(runOn("1\n1-2\n", "1\n2-1\n2\n3-4\n", &result), header + "### CORRECT ANSWER\n");
    EXPECT_EQ(result.end, RunEnd::correctFileEnded);
    EXPECT_EQ(result.casesJudged, 1);
    EXPECT_EQ(result.casesCorrect, 1);
    EXPECT_EQ(result.firstFailedCase, 0);
}

TEST(RunCheck, ReportsEachCaseAndTheFirstFinding) {
    RunResult result;
    const std::string report = runOn("1\n1-2\n1\n3-4\n1\n5-6\n", "1\n1-2\n1\n4-3 9-9\n1\n6-5\n", &result);
    EXPECT_EQ(report, header + "### CORRECT ANSWER\n" + "\n-----------------------------\nTest Case 2\n" +
                          "Incorrect output. 9-9 not in input.\n### WRONG ANSWER: 1 incorrects\n" +
                          "\n-----------------------------\nTest Case 3\n### CORRECT ANSWER\n");
    EXPECT_EQ(result.casesBegun, 3);
    EXPECT_EQ(result.casesJudged, 3);
    EXPECT_EQ(result.casesCorrect, 2);
    EXPECT_EQ(result.firstFailedCase, 2);
    EXPECT_EQ(result.firstFailedIncorrect, 1);
    EXPECT_EQ(result.firstFinding.view(), "Incorrect output. 9-9 not in input.\n");
}

TEST(RunCheck, AHugeCountOnAShortInputCostsNothing) {
    EXPECT_EQ(runOn("2000000000\n1-2\n", "2000000000\n2-1\n"), header + "### CORRECT ANSWER\n");
}

}  // namespace
}  // namespace talvek
