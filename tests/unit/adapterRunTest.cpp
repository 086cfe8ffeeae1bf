// The check every adapter makes, as a protocol run in process needs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "adapters/adapterOutput.hpp"
#include "adapters/adapterRun.hpp"
#include "platform/system.hpp"

namespace talvek {
namespace {

// The descriptor that the next file opened gets, the lowest free one.
int nextDescriptor(const std::string& path) {
    const int fd = platform::openForReading(path.c_str());
    platform::closeFile(fd);
    return fd;
}

// A program that ends after one check may leave its files to the system; a
// protocol run in process may not, on any of the check's ways out.
TEST(CheckForAdapter, ClosesTheFilesItOpened) {
    struct Case {
        const char* name;
        const char* answer;
        const char* output;  // null: the output file is missing
    };
    const Case cases[] = {
        {"text after the last case", "1\n1-2\n", "1\n2-1\nmore\n"},
        {"broken answer file", "1\nx\n", "1\n1-2\n"},
        {"missing output file", "1\n1-2\n", nullptr},
    };
    const std::string answerPath = ::testing::TempDir() + "adapterRunAnswer";
    const std::string outputPath = ::testing::TempDir() + "adapterRunOutput";
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFile(answerPath, c.answer));
        std::remove(outputPath.c_str());
        if (c.output != nullptr) {
            ASSERT_TRUE(writeFile(outputPath, c.output));
        }
        const int before = nextDescriptor(answerPath);
        ReportSink report = customReport(discardReport, nullptr);
        checkForAdapter(answerPath.c_str(), outputPath.c_str(), report, OutputRules{true, TrailingBlanks::testlib});
        InputReader output = memoryInput(c.output != nullptr ? c.output : "");
        checkForAdapter(answerPath.c_str(), output, report);
        EXPECT_EQ(nextDescriptor(answerPath), before) << c.name;
    }
    std::remove(answerPath.c_str());
    std::remove(outputPath.c_str());
}

}  // namespace
}  // namespace talvek
