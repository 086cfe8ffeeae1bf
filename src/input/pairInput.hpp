// Reading of the pair-list text format shared by the correct file and the
// judged output: counts, lines and pair tokens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace talvek {

// An unordered pair, stored greater first so that 2-5 and 5-2 are one key.
struct PairKey {
    std::int32_t larger;
    std::int32_t smaller;

    friend constexpr bool operator==(PairKey, PairKey) = default;
    friend constexpr auto operator<=>(PairKey, PairKey) = default;
};

constexpr PairKey makePairKey(std::int32_t first, std::int32_t second) {
    return first >= second ? PairKey{first, second} : PairKey{second, first};
}

// The two integers of a token, in the order they were written.
struct TokenPair {
    std::int32_t first;
    std::int32_t second;
};

// One line is at most 131,071 bytes, line feed included; the buffer keeps a
// byte spare for a terminating zero so that it matches the classic 0x20000
// line buffer whose split rule this format inherits.
inline constexpr std::size_t lineBufferSize = 0x20000;
inline constexpr std::size_t maxLineBytes = lineBufferSize - 1;

// Holds a line only when it straddles two reads of its input; a line that
// lies whole inside the reader's block is handed out in place.
struct LineBuffer {
    std::array<char, lineBufferSize> bytes;
};

// Exactly the six C-locale white-space bytes, whatever the process locale.
constexpr bool isBlank(unsigned char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// A buffered reader over a file descriptor, or over bytes already in memory
// (fd < 0). Once the input is exhausted (end of file or a read error) it
// stays exhausted, so announced lines past the end cost nothing.
struct InputReader {
    int fd = -1;
    const char* next = nullptr;
    const char* end = nullptr;
    bool exhausted = false;
    std::unique_ptr<char[]> block;
    std::size_t blockSize = 0;
};

inline constexpr std::size_t inputBlockSize = std::size_t{1} << 20;

InputReader fdInput(int fd, std::size_t blockSize = inputBlockSize);
InputReader memoryInput(std::string_view bytes);

// Opens a file for reading and reads its first block, so that a path that
// cannot be opened or read (a directory, say) is known before any report.
std::optional<InputReader> openInputFile(const char* path);

// Reads the next block into the reader; false once the input is exhausted.
bool refill(InputReader& reader);

// "%d " : blanks, an optionally signed decimal integer within the 32-bit
// signed range, then every blank after it. Empty when no count can be read.
std::optional<std::int32_t> readCount(InputReader& reader);

// Reads one line, its line feed included, into `line`. At the end of the
// input it returns false and leaves `line` empty, which callers take as an
// empty line.
bool readLine(InputReader& reader, LineBuffer& buffer, std::string_view& line);

// " %d-%d" at the start of `text`: an integer, a hyphen right after its last
// digit, optional blanks, a second integer. Bytes after that are ignored.
std::optional<TokenPair> parsePairToken(std::string_view text);

namespace detail {

constexpr bool isDigit(char byte) { return static_cast<unsigned char>(byte - '0') < 10; }

// A sign and a magnitude as a 32-bit signed value; false outside its range.
constexpr bool toInt32(bool negative, std::uint64_t magnitude, std::int32_t& value) {
    if (magnitude > (std::uint64_t{1} << 31) - (negative ? 0 : 1)) return false;
    value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                               : static_cast<std::int64_t>(magnitude));
    return true;
}

// An optionally signed decimal integer at `cursor`, which moves past it;
// false when there is none or it lies outside the 32-bit signed range. Any
// number of digits is read without overflow: leading zeros are skipped and
// more than ten significant digits are out of range whatever they say.
inline bool parseInteger(const char*& cursor, const char* end, std::int32_t& value) {
    const char* p = cursor;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end || !isDigit(*p)) return false;
    while (p < end && *p == '0') ++p;
    const char* significant = p;
    std::uint64_t magnitude = 0;
    while (p < end && p - significant < 10 && isDigit(*p)) magnitude = magnitude * 10 + static_cast<unsigned>(*p++ - '0');
    const bool tooLong = p < end && isDigit(*p);
    while (p < end && isDigit(*p)) ++p;
    cursor = p;
    return !tooLong && toInt32(negative, magnitude, value);
}

// The pair pattern at `cursor` (a non-blank byte) against the line up to
// `end`. On success `cursor` moves past the second integer and `crossedBlank`
// tells whether blanks after the hyphen were crossed to reach it; on failure
// both stay as they were.
inline bool parsePairAt(const char*& cursor, const char* end, TokenPair& pair, bool& crossedBlank) {
    const char* p = cursor;
    if (!parseInteger(p, end, pair.first) || p == end || *p != '-') return false;
    const char* afterHyphen = ++p;
    while (p < end && isBlank(static_cast<unsigned char>(*p))) ++p;
    const char* secondStart = p;
    if (!parseInteger(p, end, pair.second)) return false;
    crossedBlank = secondStart != afterHyphen;
    cursor = p;
    return true;
}

}  // namespace detail

// Visits the tokens of a line from left to right. A zero byte ends the
// line's scan. `onPair(PairKey)` gets each token that reads as a pair and
// `onBadToken(std::string_view)` each one that does not.
template <class OnPair, class OnBadToken>
void scanLinePairs(std::string_view line, OnPair&& onPair, OnBadToken&& onBadToken) {
    const char* cursor = line.data();
    const char* end = cursor + line.size();
    if (const void* zero = std::memchr(cursor, 0, line.size())) {
        end = static_cast<const char*>(zero);
    }
    while (cursor < end && isBlank(static_cast<unsigned char>(*cursor))) ++cursor;
    while (cursor < end) {
        // The token's end is sought from where the pattern stopped, as what it
        // read lies inside the token, unless it crossed blanks after the
        // hyphen: then the token ends at those blanks.
        const char* tokenEnd = cursor;
        TokenPair pair;
        bool crossedBlank = false;
        const bool isPair = detail::parsePairAt(tokenEnd, end, pair, crossedBlank);
        if (crossedBlank) tokenEnd = cursor;
        while (tokenEnd < end && !isBlank(static_cast<unsigned char>(*tokenEnd))) ++tokenEnd;
        if (isPair) {
            onPair(makePairKey(pair.first, pair.second));
        } else {
            onBadToken(std::string_view(cursor, static_cast<std::size_t>(tokenEnd - cursor)));
        }
        cursor = tokenEnd;
        while (cursor < end && isBlank(static_cast<unsigned char>(*cursor))) ++cursor;
    }
}

}  // namespace talvek
