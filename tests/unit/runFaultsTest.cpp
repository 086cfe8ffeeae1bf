// The run against faults of its surroundings: inputs whose reads fail
// part-way, and seeds that differ from run to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "adapters/adapterVerdict.hpp"
#include "checkRun.hpp"

namespace talvek {
namespace {

// Bytes that can be read up to `failAt`, where a read error follows.
struct FailingBytes {
    std::string bytes;
    std::size_t failAt;
    std::size_t done = 0;
};

platform::ReadResult readFailing(void* context, char* buffer, std::size_t size) {
    auto& source = *static_cast<FailingBytes*>(context);
    const std::size_t limit = std::min(source.failAt, source.bytes.size());
    if (source.done == limit) {
        return {0, source.failAt < source.bytes.size() ? platform::ReadStatus::error : platform::ReadStatus::end};
    }
    const std::size_t take = std::min(size, limit - source.done);
    std::copy_n(source.bytes.data() + source.done, take, buffer);
    source.done += take;
    return {take, platform::ReadStatus::data};
}

const std::string caseHeader1 = "\n-----------------------------\nTest Case 1\n";
const std::string caseHeader2 = "\n-----------------------------\nTest Case 2\n";

struct ReadFault {
    std::string name;
    FailingBytes correct;
    FailingBytes output;
    std::size_t blockSize;
    std::string report;
    RunEnd end;
};

// A read error ends the run with its message, wherever it falls: at a block
// edge or inside a line, before a count or inside a case. The case it cuts
// short gets no verdict, and a cut line is neither loaded nor judged.
TEST(RunCheck, EndsOnAReadErrorInsteadOfTakingItForTheEnd) {
    const std::string correct = "1\n1-2\n1\n3-4 5-6\n";
    const std::string output = "1\n2-1\n1\n4-3 6-5\n";
    const std::size_t all = 1000;
    const std::string firstCase = caseHeader1 + "### CORRECT ANSWER\n";
    const std::vector<ReadFault> faults = {
        {"correct, inside a line", {correct, 10}, {output, all}, 4,
         firstCase + caseHeader2 + "cannot read correct file answer.txt\n", RunEnd::correctFileUnreadable},
        {"correct, at a block edge inside a line", {correct, 10}, {output, all}, 5,
         firstCase + caseHeader2 + "cannot read correct file answer.txt\n", RunEnd::correctFileUnreadable},
        {"correct, before a count", {correct, 6}, {output, all}, 3, firstCase + "cannot read correct file answer.txt\n",
         RunEnd::correctFileUnreadable},
        {"correct, at once", {correct, 0}, {output, all}, 4, "cannot read correct file answer.txt\n",
         RunEnd::correctFileUnreadable},
        {"output, inside a line", {correct, all}, {output, 12}, 4,
         firstCase + caseHeader2 + "cannot read judged output\n", RunEnd::outputUnreadable},
        {"output, at a block edge", {correct, all}, {output, 8}, 4,
         firstCase + caseHeader2 + "cannot read judged output\n", RunEnd::outputUnreadable},
        {"output, before its first count", {correct, all}, {output, 0}, 4,
         caseHeader1 + "cannot read judged output\n", RunEnd::outputUnreadable},
        {"no fault", {correct, all}, {output, all}, 4, firstCase + caseHeader2 + "### CORRECT ANSWER\n",
         RunEnd::correctFileEnded},
    };
    for (ReadFault fault : faults) {
        std::string report;
        auto sink = stringReport(report);
        auto correctInput = sourceInput(readFailing, &fault.correct, fault.blockSize);
        correctInput.path = "answer.txt";
        auto outputInput = sourceInput(readFailing, &fault.output, fault.blockSize);
        const RunResult result = runCheck(correctInput, outputInput, sink);
        EXPECT_EQ(report, fault.report) << fault.name;
        EXPECT_EQ(result.end, fault.end) << fault.name;
        const Verdict verdict = fault.end == RunEnd::correctFileEnded ? Verdict::accepted : Verdict::judgeError;
        EXPECT_EQ(adapterVerdict(result), verdict) << fault.name;
    }
}

// The seed decides where pairs sit in the table, never what the report says:
// findings come in reading order and the sweep in key order.
TEST(RunCheck, ReportsTheSameWhateverTheSeed) {
    std::mt19937 random(11);
    std::string correct;
    std::string output;
    for (const int pairs : {40, 3000, 70000}) {
        correct += std::to_string(pairs / 10) + "\n";
        output += std::to_string(pairs / 10) + "\n";
        for (int line = 0; line < pairs / 10; ++line) {
            for (int i = 0; i < 10; ++i) {
                const auto a = static_cast<int>(random() % 100000) - 50000;
                const auto b = static_cast<int>(random() % 100000) - 50000;
                correct += std::to_string(a) + "-" + std::to_string(b) + " ";
                // Most pairs named, some left out, some foreign.
                const auto roll = random() % 10;
                if (roll < 7) output += std::to_string(b) + "-" + std::to_string(a) + " ";
                if (roll == 9) output += std::to_string(a) + "-" + std::to_string(a + 1) + " ";
            }
            correct += "\n";
            output += "\n";
        }
    }
    std::vector<std::string> reports;
    for (const std::uint64_t seed : {std::uint64_t{1}, std::uint64_t{0xDEADBEEFCAFEF00D}}) {
        std::string report;
        auto sink = stringReport(report);
        auto correctInput = memoryInput(correct);
        auto outputInput = memoryInput(output);
        runCheck(correctInput, outputInput, sink, seed);
        reports.push_back(report);
    }
    EXPECT_GT(std::count(reports[0].begin(), reports[0].end(), '\n'), 1000);
    EXPECT_EQ(reports[0], reports[1]);
}

}  // namespace
}  // namespace talvek
