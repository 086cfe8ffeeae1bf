#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/vocabulary.hpp"
#include "input/pairInput.hpp"
#include "input/pairInputInline.hpp"

namespace talvek {
namespace {

// The pair pattern at the start of `text`, as the scan reads a token that is
// not of the fast form.
Maybe<detail::TokenPair> parsePairToken(TextView text) {
    const detail::TokenRead read = detail::readToken(text);
    return {read.isPair, read.pair};
}

struct TokenCase {
    std::string text;
    bool isPair;
    std::pair<int, int> pair;
};

TEST(ParsePairToken, ReadsThePatternAtTheTokensFirstByte) {
    const std::vector<TokenCase> cases = {
        {"2-5", true, {2, 5}},
        {"+5-+2", true, {5, 2}},
        {"3-3", true, {3, 3}},
        {"7--2", true, {7, -2}},
        {"-1-2", true, {-1, 2}},
        {"4-3,", true, {4, 3}},
        {"1-2-3", true, {1, 2}},
        {"007-0", true, {7, 0}},
        {"3- 4", true, {3, 4}},
        {"3-\t\n\v\f\r 4", true, {3, 4}},
        {"3-  -4x", true, {3, -4}},
        {"2147483647--2147483648", true, {2147483647, -2147483648}},
        {"00000000000000000000002147483647-1", true, {2147483647, 1}},
        {"2147483648-1", false, {}},
        {"1--2147483649", false, {}},
        {"99999999999-1", false, {}},
        {"1-99999999999999999999999999", false, {}},
        {"4294967297-1", false, {}},
        {"18446744073709551617-1", false, {}},
        {"3 -4", false, {}},
        {"3-", false, {}},
        {"3-\n", false, {}},
        {"-", false, {}},
        {"+-1-2", false, {}},
        {"- 1-2", false, {}},
        {"1-+ 2", false, {}},
        {"1-+-2", false, {}},
        {"1--+2", false, {}},
        {"x1-2", false, {}},
        {"1_2", false, {}},
        {"12", false, {}},
        {"0x1-2", false, {}},
        {"\xef\xbc\x91-2", false, {}},
        {"1-\xc2\xa0" "2", false, {}},
        {"", false, {}},
    };
    for (const TokenCase& c : cases) {
        const auto pair = parsePairToken(c.text);
        ASSERT_EQ(pair.present, c.isPair) << "token: " << c.text;
        if (pair.present) {
            EXPECT_EQ(pair.value.first, c.pair.first) << "token: " << c.text;
            EXPECT_EQ(pair.value.second, c.pair.second) << "token: " << c.text;
        }
    }
}

TEST(MakePairKey, PutsTheGreaterFirst) {
    EXPECT_EQ(makePairKey(2, 5), (PairKey{5, 2}));
    EXPECT_EQ(makePairKey(5, 2), (PairKey{5, 2}));
    EXPECT_EQ(makePairKey(4, 4), (PairKey{4, 4}));
    EXPECT_EQ(makePairKey(1, -1), (PairKey{1, -1}));
}

// What a line's scan yields, written as text: keys as larger-smaller, tokens
// that do not read as [token]. The line is followed by its padding, which
// holds digits and pairs, so that any byte read past the line's end as part
// of it shows.
std::string scanned(TextView line) {
    std::string padded(line);
    for (std::size_t i = 0; i < linePadding; ++i) padded += "9-9 "[i % 4];
    std::string out;
    scanLinePairs(
        TextView(padded.data(), line.size()),
        [&](PairKey key) { out.append(std::to_string(key.larger)).append("-").append(std::to_string(key.smaller)).append(" "); },
        [&](TextView token) { out.append("[").append(std::string(token)).append("] "); });
    return out;
}

TEST(ScanLinePairs, VisitsEveryTokenOnceFromLeftToRight) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1-2 3-4\n", "2-1 4-3 "},
        {" \t1-2 \v\f 3-4 \r\n", "2-1 4-3 "},
        {"", ""},
        {"\n", ""},
        {" \t\r\n", ""},
        {"3- 4\n", "4-3 [4] "},
        {"3-\n", "[3-] "},
        {"1-2 x 5\n", "2-1 [x] [5] "},
        {"1-2\x80 \xff\n", "2-1 [\xff] "},
        {std::string("1-2 3-4\0 5-6\n", 13), "2-1 4-3 "},
        {std::string("1-\0" "2\n", 5), "[1-] "},
        {std::string("\0" "1-2\n", 5), ""},
        {"9-8", "9-8 "},
        {"1-", "[1-] "},
    };
    for (const auto& c : cases) EXPECT_EQ(scanned(c.first), c.second) << "line: " << c.first;
}

// A zero byte ends the scan of its line: wherever it stands, the scan yields
// what the bytes before it yield on their own, in the line's first block and
// past it.
TEST(ScanLinePairs, StopsAtAZeroByteWhereverItStands) {
    std::string line;
    while (line.size() < 3 * detail::scanBlockBytes) line += "12-34 x -5-6 3- 4 1234567-7654321\t";
    for (std::size_t zero = 0; zero < line.size(); ++zero) {
        std::string cut = line;
        cut[zero] = '\0';
        ASSERT_EQ(scanned(cut), scanned(line.substr(0, zero))) << "zero at " << zero;
    }
}

// The last token of a line ends at the line's end wherever that falls
// against the first block, however the bytes behind the line go on.
TEST(ScanLinePairs, EndsTheLastTokenAtTheLinesEndAtEveryOffset) {
    for (std::size_t offset = 0; offset < 3 * detail::scanBlockBytes; ++offset) {
        const std::string before(offset, ' ');
        for (const auto& c : std::vector<std::pair<std::string, std::string>>{
                 {"12345678-87654321", "87654321-12345678 "},
                 {"123456789-987654321", "987654321-123456789 "},
                 {"1-2", "2-1 "},
                 {"-1-2", "2--1 "},
                 {"7", "[7] "}}) {
            ASSERT_EQ(scanned(before + c.first), c.second) << "offset " << offset;
            ASSERT_EQ(scanned(before + c.first + "\n"), c.second) << "offset " << offset;
        }
    }
}

// A bit for each of the first `bytes` bytes of a block that is not blank,
// byte 0 lowest, byte by byte: what nonBlankBits finds a step at a time.
std::uint64_t nonBlankBitsByByte(const char* block, std::size_t bytes) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < std::min(bytes, detail::scanBlockBytes); ++i) {
        bits |= std::uint64_t{!isBlank(static_cast<unsigned char>(block[i]))} << i;
    }
    return bits;
}

// What the scan yields, found the slow way: the tokens split byte by byte,
// each read by the general reader up to the line's first zero.
std::string scannedByByte(TextView line) {
    const TextView scan = line.substr(0, line.find('\0'));
    std::string out;
    for (std::size_t i = 0; i < scan.size(); ++i) {
        if (isBlank(static_cast<unsigned char>(scan[i])) || (i > 0 && !isBlank(static_cast<unsigned char>(scan[i - 1])))) {
            continue;
        }
        const detail::TokenRead read = detail::readToken(scan.substr(i));
        if (read.isPair) {
            const PairKey key = makePairKey(read.pair.first, read.pair.second);
            out.append(std::to_string(key.larger)).append("-").append(std::to_string(key.smaller)).append(" ");
        } else {
            out.append("[").append(std::string(scan.substr(i, read.length))).append("] ");
        }
    }
    return out;
}

// Lines of tokens of every kind, with blanks of every kind and count between
// them, shifted against the first block by every offset: the scan goes from
// the block's mask to token after token and back to the masks, and must
// read each line as the slow way does.
TEST(ScanLinePairs, ReadsEveryTokenAsTheSlowWayDoesAcrossTheFirstBlock) {
    const std::vector<std::string> tokens = {"12-34", "7-7", "12345678-87654321", "123456789-1", "1-987654321",
                                             "-5-6", "3-", "x", "4", "99999999999-1", "1-2x", "1-", "+1-+2",
                                             "12345678-123456789"};
    const std::vector<std::string> blanks = {" ", "  ", "\t", " \r ", "\v\f"};
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::string line;
        while (line.size() < 3 * detail::scanBlockBytes) {
            line += tokens[random() % tokens.size()];
            line += blanks[random() % 3 == 0 ? random() % blanks.size() : 0];
        }
        for (std::size_t offset = 0; offset < 70; ++offset) {
            const std::string shifted = std::string(offset % 7, ' ') + std::string(offset / 7, '5') + " " + line;
            for (const std::string& ending : {std::string("\n"), std::string(), std::string(1, '\0') + "1-2\n"}) {
                ASSERT_EQ(scanned(shifted + ending), scannedByByte(shifted + ending)) << "line: " << shifted + ending;
            }
        }
    }
}

// The scan asks for a block's bits with the length of the whole rest of the
// line, which may run far past the block: only the block's own bytes count.
TEST(ScanLinePairs, FindsBlanksByBlockAsByteByByte) {
    std::mt19937 random(3);
    char line[4 * detail::scanBlockBytes];
    for (int round = 0; round < 2000; ++round) {
        for (char& byte : line) byte = static_cast<char>(round < 256 ? (round + (&byte - line)) % 256 : random() % 256);
        ASSERT_EQ(detail::nonBlankBits(line, sizeof line), nonBlankBitsByByte(line, sizeof line)) << "round " << round;
        // Only the bits of the first `bytes` bytes, and of the block, are asked for.
        const std::size_t bytes = 1 + random() % sizeof line;
        const std::uint64_t asked = bytes >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bytes) - 1;
        ASSERT_EQ(detail::nonBlankBits(line, bytes) & asked, nonBlankBitsByByte(line, bytes)) << bytes;
    }
}

// The two numbers' digits combined at once give what each gives alone.
TEST(ScanLinePairs, CombinesTwoNumbersAsOneAtATime) {
    std::mt19937 random(5);
    for (int round = 0; round < 20000; ++round) {
        char digits[2][8];
        for (auto& number : digits) {
            for (char& digit : number) digit = static_cast<char>('0' + random() % 10);
        }
        const unsigned firstBits = 8 * (1 + random() % 8);
        const unsigned secondBits = 8 * (1 + random() % 8);
        const std::uint64_t first = detail::loadWord(digits[0]);
        const std::uint64_t second = detail::loadWord(digits[1]);
        const detail::TokenPair both = detail::digitsValues(first, firstBits, second, secondBits);
        ASSERT_EQ(static_cast<std::uint32_t>(both.first), detail::digitsValue(first, firstBits));
        ASSERT_EQ(static_cast<std::uint32_t>(both.second), detail::digitsValue(second, secondBits));
        ASSERT_EQ(std::to_string(both.first), std::to_string(std::stoul(std::string(digits[0], firstBits / 8))));
    }
}

// Tokens on both sides of every limit of the quick eight- and nine-digit
// readings, at the start of a short line and deep inside a long one, must
// read as the token alone reads.
TEST(ScanLinePairs, ReadsATokenAlikeWhereverItStandsAndHoweverLong) {
    const std::string integers[] = {"0",       "7",        "98",          "987",        "9876",       "98765",
                                    "987654",  "9876543",  "00000000",    "12345678",   "99999999",   "123456789",
                                    "999999999", "000000000", "1000000000", "0123456789", "00000000012",
                                    "2147483647", "2147483648", "+5", "-12345678", "-123456789"};
    const std::string longPrefix = "11-11 22-22 33-33 44-44 55-55 ";
    for (const auto& first : integers) {
        for (const auto& second : integers) {
            const std::string token = first + "-" + second;
            const auto pair = parsePairToken(token);
            std::string alone = "[" + token + "] ";
            if (pair.present) {
                const PairKey key = makePairKey(pair.value.first, pair.value.second);
                alone = std::to_string(key.larger) + "-" + std::to_string(key.smaller) + " ";
            }
            EXPECT_EQ(scanned(token), alone) << "line: " << token;
            for (const std::string after : {" ", "\t", "\n"}) {
                EXPECT_EQ(scanned(token + after), alone) << "line: " << token + after;
                EXPECT_EQ(scanned(longPrefix + token + after + "3-4\n"), "11-11 22-22 33-33 44-44 55-55 " + alone + "4-3 ")
                    << "line: " << longPrefix + token + after;
            }
        }
    }
    const std::vector<std::pair<std::string, std::string>> cases = {
        {longPrefix + "12345678-87654321x 1-2\n", "11-11 22-22 33-33 44-44 55-55 87654321-12345678 2-1 "},
        {longPrefix + "1-2-3 4-5\n", "11-11 22-22 33-33 44-44 55-55 2-1 5-4 "},
        {longPrefix + "1-2" + std::string(1, '\0') + " 5-6 7-8 9-9 10-10\n", "11-11 22-22 33-33 44-44 55-55 2-1 "},
        {longPrefix + "1- 2 3-4\n", "11-11 22-22 33-33 44-44 55-55 2-1 [2] 4-3 "},
        {longPrefix + "5x6 7+8 9-x 7-8\n", "11-11 22-22 33-33 44-44 55-55 [5x6] [7+8] [9-x] 8-7 "},
        {longPrefix + "123456789-1 2-3\n", "11-11 22-22 33-33 44-44 55-55 123456789-1 3-2 "},
    };
    for (const auto& c : cases) EXPECT_EQ(scanned(c.first), c.second) << "line: " << c.first;
}

// Writes `bytes` to a pipe (or a file for large inputs) and reads it back with
// the given block size, so that block edges fall everywhere.
struct FdSource {
    std::FILE* file = std::tmpfile();
    explicit FdSource(const std::string& bytes) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
        std::rewind(file);
    }
    ~FdSource() { std::fclose(file); }
    InputReader reader(std::size_t blockSize) { return fdInput(::fileno(file), blockSize); }
};

// Reads counts and lines as a case loop does: a count, then that many lines,
// rendering each line as [text]; the first missing line ends the case and a
// failed count ends the whole with "end".
std::string readCases(InputReader& reader) {
    LineBuffer buffer;
    std::string out;
    for (;;) {
        const auto count = readCount(reader);
        if (!count.present) return out + "end";
        out += std::to_string(count.value) + ":";
        TextView line;
        for (int i = 0; i < count.value; ++i) {
            const bool read = readLine(reader, buffer, line);
            out.append(read ? "[" : "missing[").append(std::string(line)).append("]");
            if (!read) break;
        }
        out += " ";
    }
}

TEST(ReadCountAndLines, FollowTheTextFormat) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "end"},
        {"  \n\t", "end"},
        {"x", "end"},
        {"-x", "end"},
        {"+", "end"},
        {"- 1", "end"},
        {"2\n\n\n1-2\n3-4\n", "2:[1-2\n][3-4\n] end"},
        {"2 1-2\n3-4\n", "2:[1-2\n][3-4\n] end"},
        {"+1\n\t \r\n 5-6 \n", "1:[5-6 \n] end"},
        {"1\n1-2", "1:[1-2] end"},
        {"0\n-3\n1\n\n", "0: -3: 1:missing[] end"},
        {"3\n1-2\n", "3:[1-2\n]missing[] end"},
        {"2147483647", "2147483647:missing[] end"},
        {"-2147483648 1\n", "-2147483648: 1:missing[] end"},
        {"2147483648\n1-2\n", "end"},
        {"-2147483649\n", "end"},
        {"000000000000000000001\n5-5\n", "1:[5-5\n] end"},
        {"4294967297\n1-2\n", "end"},
        {"18446744073709551617\n1-2\n", "end"},
        {"1 1\n", "1:[1\n] end"},
        {"1\n12-3\n", "1:[12-3\n] end"},
        {"1\r\n1-2\n", "1:[1-2\n] end"},
        {"01\n \n5-5\n", "1:[5-5\n] end"},
        {"1234567\n", "1234567:missing[] end"},
        {"12345678\n", "12345678:missing[] end"},
        {"1x\n", "1:[x\n] end"},
        {std::string("1\n\0" "1-2\n", 7), std::string("1:[\0" "1-2\n] end", 13)},
    };
    for (const auto& c : cases) {
        auto inMemory = memoryInput(c.first);
        EXPECT_EQ(readCases(inMemory), c.second) << "memory input: " << c.first;
        for (std::size_t blockSize : {1, 2, 3, 7, 64}) {
            FdSource source(c.first);
            auto reader = source.reader(blockSize);
            EXPECT_EQ(readCases(reader), c.second) << "block " << blockSize << ", input: " << c.first;
        }
    }
}

TEST(ReadLine, SplitsALineLongerThanTheBufferAndCountsTheRestAsTheNextLine) {
    const std::string longLine = std::string(maxLineBytes, 'a') + "b\n";
    const std::string input = "3\n" + longLine + "1-2\n";
    for (std::size_t blockSize : {std::size_t{4096}, std::size_t{100000}, inputBlockSize}) {
        FdSource source(input);
        auto reader = source.reader(blockSize);
        LineBuffer buffer;
        TextView line;
        const Maybe<std::int32_t> count = readCount(reader);
        ASSERT_TRUE(count.present);
        ASSERT_EQ(count.value, 3);
        ASSERT_TRUE(readLine(reader, buffer, line));
        EXPECT_EQ(line, std::string(maxLineBytes, 'a'));
        ASSERT_TRUE(readLine(reader, buffer, line));
        EXPECT_EQ(line, "b\n");
        ASSERT_TRUE(readLine(reader, buffer, line));
        EXPECT_EQ(line, "1-2\n");
        EXPECT_FALSE(readLine(reader, buffer, line));
        EXPECT_EQ(line, "");
    }
}

TEST(ReadLine, ALineOfExactlyTheLimitWithItsLineFeedLeavesTheFeedAsTheNextLine) {
    const std::string input = std::string(maxLineBytes, '7') + "\n";
    auto reader = memoryInput(input);
    LineBuffer buffer;
    TextView line;
    ASSERT_TRUE(readLine(reader, buffer, line));
    EXPECT_EQ(line.size(), maxLineBytes);
    ASSERT_TRUE(readLine(reader, buffer, line));
    EXPECT_EQ(line, "\n");
}

// An input that comes in the given pieces, one a read, as a pipe hands out
// what its writer wrote so far, and then ends or fails.
struct PiecewiseInput {
    std::vector<std::string> pieces;
    bool failsAtEnd = false;
    std::size_t nextPiece = 0;
    std::size_t offset = 0;
};

platform::ReadResult readPiece(void* context, char* buffer, std::size_t size) {
    auto& input = *static_cast<PiecewiseInput*>(context);
    if (input.nextPiece == input.pieces.size()) {
        return {0, input.failsAtEnd ? platform::ReadStatus::error : platform::ReadStatus::end};
    }
    const std::string& piece = input.pieces[input.nextPiece];
    const std::size_t take = std::min(size, piece.size() - input.offset);
    std::copy_n(piece.data() + input.offset, take, buffer);
    input.offset += take;
    if (input.offset == piece.size()) {
        ++input.nextPiece;
        input.offset = 0;
    }
    return {take, platform::ReadStatus::data};
}

std::string restOf(InputReader& reader) {
    std::string rest;
    do {
        rest.append(reader.next, reader.end);
        reader.next = reader.end;
    } while (refill(reader));
    return rest;
}

TEST(SkipByteOrderMark, SkipsAWholeMarkHoweverItsReadsSplitItAndLeavesAnyOtherStart) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        std::vector<std::string> pieces;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {{mark + "1\n"}, "1\n"},
        {{"\xEF", "\xBB\xBF" "1\n"}, "1\n"},
        {{"\xEF\xBB", "\xBF" "1\n"}, "1\n"},
        {{"\xEF", "\xBB", "\xBF", "1\n"}, "1\n"},
        {{mark}, ""},
        {{mark + mark}, mark},
        {{"\xEF", "1\n"}, "\xEF" "1\n"},
        {{"\xEF\xBB", "1\n"}, "\xEF\xBB" "1\n"},
        {{"\xEF", "\xBB", "\xEF\xBB\xBF"}, "\xEF\xBB\xEF\xBB\xBF"},
        {{"\xEF\xBB"}, "\xEF\xBB"},
        {{"1\n" + mark}, "1\n" + mark},
        {{}, ""},
    };
    for (const Case& test : cases) {
        for (std::size_t blockSize : {std::size_t{3}, std::size_t{4}, inputBlockSize}) {
            PiecewiseInput input{test.pieces};
            auto reader = sourceInput(readPiece, &input, blockSize);
            skipByteOrderMark(reader);
            EXPECT_EQ(restOf(reader), test.rest) << "block " << blockSize << ", rest " << test.rest;
            EXPECT_FALSE(reader.failed);
        }
        auto inMemory = memoryInput([&] {
            std::string whole;
            for (const std::string& piece : test.pieces) whole += piece;
            return whole;
        }());
        skipByteOrderMark(inMemory);
        EXPECT_EQ(restOf(inMemory), test.rest) << "memory input, rest " << test.rest;
    }
}

TEST(SkipByteOrderMark, KeepsThePartReadBeforeAReadError) {
    PiecewiseInput input{{"\xEF\xBB"}, true};
    auto reader = sourceInput(readPiece, &input);
    skipByteOrderMark(reader);
    EXPECT_EQ(restOf(reader), "\xEF\xBB");
    EXPECT_TRUE(reader.failed);
}

TEST(OpenInputFile, RefusesWhatCannotBeRead) {
    EXPECT_FALSE(openInputFile("/nonexistent/correct").present);
    EXPECT_FALSE(openInputFile("/").present);
    EXPECT_TRUE(openInputFile("/dev/null").present);
}

}  // namespace
}  // namespace talvek
