#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/adapterOutput.hpp"

namespace talvek {
namespace {

constexpr std::size_t limit = 100;
constexpr std::size_t room = limit - closingLineRoom;

CappedReport cappedOf(const std::vector<std::string>& pieces) {
    CappedReport report;
    report.limit = limit;
    for (const std::string& piece : pieces) EXPECT_TRUE(appendCapped(&report, piece.data(), piece.size()));
    return report;
}

// Lines of `count` bytes each, line feed included.
std::string lines(std::size_t lineCount, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < lineCount; ++i) text += std::string(count - 1, 'a' + i % 26) + "\n";
    return text;
}

TEST(AppendCapped, KeepsAReportThatFillsTheLimitExactly) {
    const std::string report = lines(10, limit / 10);
    const CappedReport whole = cappedOf({report});
    EXPECT_FALSE(whole.cut);
    EXPECT_EQ(cappedText(whole), report);
}

TEST(AppendCapped, ByteOverTheLimitKeepsTheLinesThatEndWithinTheRoom) {
    // Lines of 9 bytes: the line that ends exactly at the room's last byte
    // is kept, the next one, though it starts within the room, is not.
    static_assert(room % 9 == 0);
    const std::string report = lines(limit / 9, 9) + std::string(limit % 9 + 1, 'z');
    ASSERT_EQ(report.size(), limit + 1);
    const CappedReport capped = cappedOf({report});
    EXPECT_TRUE(capped.cut);
    EXPECT_EQ(capped.kept, report.substr(0, room));
    const std::int64_t omitted = static_cast<std::int64_t>(limit / 9 - room / 9) + 1;
    EXPECT_EQ(cappedText(capped), report.substr(0, room) + "... " + std::to_string(omitted) +
                                      " further report lines left out\n");
}

TEST(AppendCapped, LineLongerThanTheRoomIsLeftOutWhole) {
    const CappedReport capped = cappedOf({std::string(limit + 1, 'x')});
    EXPECT_EQ(cappedText(capped), "... 1 further report lines left out\n");
}

TEST(AppendCapped, CountsOpenAndClosedLinesAfterTheCut) {
    const CappedReport closed = cappedOf({std::string(limit, '\n'), "a\nb\n"});
    EXPECT_EQ(closed.kept, std::string(room, '\n'));
    EXPECT_EQ(closed.omittedLineEnds, static_cast<std::int64_t>(closingLineRoom) + 2);
    EXPECT_FALSE(closed.omittedOpenLine);

    const CappedReport open = cappedOf({std::string(limit, '\n'), "a\nb"});
    EXPECT_TRUE(open.omittedOpenLine);
    EXPECT_EQ(cappedText(open), std::string(room, '\n') + "... " + std::to_string(closingLineRoom + 2) +
                                    " further report lines left out\n");
    // An empty piece after the cut changes nothing.
    CappedReport emptied = open;
    EXPECT_TRUE(appendCapped(&emptied, "", 0));
    EXPECT_EQ(cappedText(emptied), cappedText(open));
}

// The writer is handed the report in pieces that fall anywhere, so the
// result must not depend on where they fall: before the room's end, between
// it and the limit, or past the limit.
TEST(AppendCapped, GivesTheSameTextHoweverTheReportIsSplit) {
    const std::string report = lines(30, 7) + "tail";
    const std::string whole = cappedText(cappedOf({report}));
    EXPECT_LE(whole.size(), limit);
    for (std::size_t first = 0; first <= report.size(); ++first) {
        for (const std::size_t second : {std::size_t{0}, std::size_t{1}, std::size_t{13}}) {
            const std::size_t end = std::min(report.size(), first + second);
            const CappedReport split =
                cappedOf({report.substr(0, first), report.substr(first, end - first), report.substr(end)});
            EXPECT_EQ(cappedText(split), whole) << "split at " << first << " and " << end;
        }
    }
}

TEST(XmlText, EscapesMarkupAndShowsControlBytesAsDots) {
    EXPECT_EQ(xmlText("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e'f");
    EXPECT_EQ(xmlText(std::string("\x00\x01\t\n\x1f \x7f\xff", 8)), std::string("..... \x7f\xff"));
    EXPECT_EQ(xmlText(""), "");
}

}  // namespace
}  // namespace talvek
