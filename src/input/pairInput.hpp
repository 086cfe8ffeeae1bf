// Reading of the pair-list text format shared by the correct file and the
// judged output: counts, lines and pair tokens.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/capabilities.hpp"
#include "platform/system.hpp"

namespace talvek {

// An unordered pair, stored greater first so that 2-5 and 5-2 are one key.
struct PairKey {
    std::int32_t larger;
    std::int32_t smaller;

    friend constexpr bool operator==(PairKey a, PairKey b) { return a.larger == b.larger && a.smaller == b.smaller; }
    friend constexpr bool operator!=(PairKey a, PairKey b) { return !(a == b); }
    // The table's key order: by larger, then by smaller.
    friend constexpr bool operator<(PairKey a, PairKey b) {
        return a.larger != b.larger ? a.larger < b.larger : a.smaller < b.smaller;
    }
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

// Every line that readLine hands out is followed by at least this many
// bytes that may be read, so that a line's scan can read ahead of its end.
inline constexpr std::size_t linePadding = 128;

// Holds a line only when it straddles two reads of its input; a line that
// lies whole inside the reader's block is handed out in place.
struct LineBuffer {
    std::array<char, lineBufferSize + linePadding> bytes;
};

// Exactly the six C-locale white-space bytes, whatever the process locale.
constexpr bool isBlank(unsigned char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// Reads the next bytes of an input in place of a descriptor: for inputs that
// tests make up, such as one whose reads fail part-way.
using ReadSource = platform::ReadResult (*)(void* context, char* buffer, std::size_t size);

// A buffered reader over a file descriptor or a read source, or over a copy
// of bytes already in memory (fd < 0 and no source). The block has `linePadding` bytes to spare after its
// end. Once the input is exhausted (end of file or a read error) it stays
// exhausted, so announced lines past the end cost nothing; `failed` tells a
// read error apart from the end of the input.
struct InputReader {
    int fd = -1;
    const char* next = nullptr;
    const char* end = nullptr;
    bool exhausted = false;
    bool failed = false;
    // The path a file was opened by, as given, for messages; null otherwise.
    const char* path = nullptr;
    ReadSource source = nullptr;
    void* context = nullptr;
    std::unique_ptr<char[]> block;
    std::size_t blockSize = 0;
};

inline constexpr std::size_t inputBlockSize = std::size_t{1} << 16;

InputReader fdInput(int fd, std::size_t blockSize = inputBlockSize);
InputReader memoryInput(std::string_view bytes);
InputReader sourceInput(ReadSource source, void* context, std::size_t blockSize = inputBlockSize);

// Opens a file for reading and reads its first block, so that a path that
// cannot be opened or read (a directory, say) is known before any report.
// The reader keeps `path`, which must outlive it.
std::optional<InputReader> openInputFile(const char* path);

// Opens a judged output for reading, without reading it: a file that cannot
// be opened is empty, while one that fails to be read shows in the run as
// the reader's failed state.
std::optional<InputReader> openOutputFile(const char* path);

// Reads the next block into the reader; false once the input is exhausted.
bool refill(InputReader& reader);

namespace detail {
// The count as a 64-bit value, or noCount. Returned in a register: an
// optional returned from an out-of-line call is built in memory in pieces
// and read back whole, which stalls.
inline constexpr std::int64_t noCount = INT64_MIN;
std::int64_t readCountValue(InputReader& reader);
}  // namespace detail

// "%d " : blanks, an optionally signed decimal integer within the 32-bit
// signed range, then every blank after it. Empty when no count can be read.
inline std::optional<std::int32_t> readCount(InputReader& reader) {
    const std::int64_t value = detail::readCountValue(reader);
    if (value == detail::noCount) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Reads one line, its line feed included, into `line`, followed by
// `linePadding` readable bytes. At the end of the input it returns false and
// leaves `line` empty, which callers take as an empty line.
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

// The fast form of a token, which nearly every real token has: 1 to 8
// digits, a hyphen, 1 to 8 digits, then a blank. It is read eight bytes at a
// time with no branch per digit. Every other token takes the general path
// and gets the same result, so the fast form only ever saves time.
inline constexpr std::size_t fastTokenReach = 18;

inline std::uint64_t loadWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (bigEndian) word = byteSwap(word);
    return word;
}

// The high bit of each byte set where that byte is not an ASCII digit. No
// carry crosses a byte.
constexpr std::uint64_t nonDigitBytes(std::uint64_t word) {
    const std::uint64_t x = word ^ 0x3030303030303030;
    return (((x & 0x7F7F7F7F7F7F7F7F) + 0x7676767676767676) | x) & 0x8080808080808080;
}

// How many bits the digits at the start of a word take, eight a digit (0 to
// 64): the flag of the first byte that is no digit is its bit 7, so its
// position with the low three bits cleared is eight times the digits before.
inline unsigned digitBits(std::uint64_t word) {
    const std::uint64_t flags = nonDigitBytes(word);
    return flags == 0 ? 64 : countTrailingZeros(flags) & ~7u;
}

// The value of the digits in the first `bits` (8 to 64) bits of a word, the
// first digit in its lowest byte: shifted up so that zeros lead, then
// combined in pairs, fours and eights.
constexpr std::uint32_t digitsValue(std::uint64_t word, unsigned bits) {
    word = (word << (64 - bits)) & 0x0F0F0F0F0F0F0F0F;
    word = (word * 2561) >> 8;
    word = ((word & 0x00FF00FF00FF00FF) * 6553601) >> 16;
    return static_cast<std::uint32_t>(((word & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
}

// The values of two numbers' digits, each number's in the first `bits` (8 to
// 64) bits of its word. Where SSE2 is at hand both are combined at once, one
// number to each half of a register, in the same steps as digitsValue.
inline TokenPair digitsValues(std::uint64_t first, unsigned firstBits, std::uint64_t second, unsigned secondBits) {
#if defined(TALVEK_SSE2)
    const __m128i digits = _mm_and_si128(
        _mm_set_epi64x(static_cast<std::int64_t>(second << (64 - secondBits)),
                       static_cast<std::int64_t>(first << (64 - firstBits))),
        _mm_set1_epi8(0x0F));
    // The lower byte of each 16 bits, and of each 32, is the more significant:
    // times 2561 (1 + 10 * 256), the upper byte of 16 bits is 10 * lower + upper.
    const __m128i pairs = _mm_srli_epi16(_mm_mullo_epi16(digits, _mm_set1_epi16(2561)), 8);
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    const __m128i eights = _mm_add_epi64(_mm_mul_epu32(fours, _mm_set1_epi32(10000)), _mm_srli_epi64(fours, 32));
    const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_shuffle_epi32(eights, 0x08)));
    return {static_cast<std::int32_t>(both & 0xFFFFFFFF), static_cast<std::int32_t>(both >> 32)};
#else
    return {static_cast<std::int32_t>(digitsValue(first, firstBits)),
            static_cast<std::int32_t>(digitsValue(second, secondBits))};
#endif
}

// What parseFastPair returns for a token of another form. It is no key: a
// key's larger is never below its smaller.
inline constexpr PairKey notFastForm{-1, 0};

// Reads a token of the fast form at `p`, of which `fastTokenReach` bytes
// must be readable. The key is returned whole, in a register, as storing it
// in halves and loading it whole would stall.
inline PairKey parseFastPair(const char* p) {
    const std::uint64_t firstWord = loadWord(p);
    const unsigned firstBits = digitBits(firstWord);
    if (firstBits == 0 || p[firstBits / 8] != '-') return notFastForm;
    const char* second = p + firstBits / 8 + 1;
    const std::uint64_t secondWord = loadWord(second);
    const unsigned secondBits = digitBits(secondWord);
    if (secondBits == 0 || !isBlank(static_cast<unsigned char>(second[secondBits / 8]))) return notFastForm;
    const TokenPair pair = digitsValues(firstWord, firstBits, secondWord, secondBits);
    return makePairKey(pair.first, pair.second);
}

// A line is searched for its tokens a block of this many bytes at a time:
// the tokens start where a non-blank byte follows a blank one, so all the
// starts of a block are known at once, and reading one token never waits
// for the reading of the one before.
inline constexpr std::size_t scanBlockBytes = 64;

// A bit for each of the first `bytes` bytes of a block that is not blank,
// byte by byte. A block is at most 64 bytes, however much of the line is
// left after its start.
inline std::uint64_t nonBlankBitsByByte(const char* block, std::size_t bytes = scanBlockBytes) {
    std::uint64_t bits = 0;
    const std::size_t count = std::min(bytes, scanBlockBytes);
    for (std::size_t i = 0; i < count; ++i) {
        bits |= std::uint64_t{!isBlank(static_cast<unsigned char>(block[i]))} << i;
    }
    return bits;
}

// The same, sixteen bytes to a step where SSE2 is at hand; the bits past the
// first `bytes` may be set. A line's last block is often much shorter than
// 64 bytes, and only the steps it needs are taken.
inline std::uint64_t nonBlankBits(const char* block, std::size_t bytes = scanBlockBytes) {
#if defined(TALVEK_SSE2)
    std::uint64_t nonBlank = 0;
    for (std::size_t step = 0; step < scanBlockBytes / 16 && 16 * step < bytes; ++step) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * step));
        const __m128i space = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '));
        // Tab to carriage return are 9 to 13: their distance from tab is at most 4.
        const __m128i fromTab = _mm_sub_epi8(chunk, _mm_set1_epi8('\t'));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab);
        const auto blank = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(space, control)));
        nonBlank |= std::uint64_t{~blank & 0xFFFF} << (16 * step);
    }
    return nonBlank;
#else
    return nonBlankBitsByByte(block, bytes);
#endif
}

}  // namespace detail

// Whether a line is followed by `linePadding` readable bytes, as every line
// from readLine is.
enum class LineEnd { bare, padded };

// Visits the tokens of a line from left to right. A zero byte ends the
// line's scan. `onPair(PairKey)` gets each token that reads as a pair and
// `onBadToken(std::string_view)` each one that does not.
template <class OnPair, class OnBadToken>
void scanLinePairs(std::string_view line, LineEnd lineEnd, OnPair&& onPair, OnBadToken&& onBadToken) {
    using detail::fastTokenReach;
    using detail::scanBlockBytes;
    static_assert(linePadding >= scanBlockBytes + fastTokenReach);
    const char* block = line.data();
    const char* end = block + line.size();
    // Blocks are read whole and the fast form reads past a token's start.
    // Past a blank last byte, which ends every token, the padding may be
    // read as it stands. Otherwise the line's last bytes are scanned from a
    // copy padded with blanks, which end a token just as the line's end does.
    char tail[2 * scanBlockBytes + fastTokenReach];
    const bool readsPadding =
        lineEnd == LineEnd::padded && !line.empty() && isBlank(static_cast<unsigned char>(line.back()));
    bool inTail = false;
    // A zero byte cannot lie inside a token of the fast form, so the line is
    // searched for one only when a token takes the general path.
    bool zeroSought = false;
    // Whether the byte before the block is not blank.
    std::uint64_t carry = 0;
    for (;; block += scanBlockBytes) {
        if (!readsPadding && !inTail && static_cast<std::size_t>(end - block) < scanBlockBytes + fastTokenReach) {
            const auto rest = static_cast<std::size_t>(end - block);
            std::memcpy(tail, block, rest);
            std::memset(tail + rest, ' ', sizeof tail - rest);
            block = tail;
            end = tail + rest;
            inTail = true;
        }
        if (block >= end) return;
        // Bytes past the line's end may count as blank: no token starts there.
        const std::uint64_t nonBlank = detail::nonBlankBits(block, static_cast<std::size_t>(end - block));
        std::uint64_t starts = nonBlank & ~(nonBlank << 1 | carry);
        carry = nonBlank >> 63;
        for (; starts != 0; starts &= starts - 1) {
            const char* start = block + countTrailingZeros(starts);
            // Past a zero byte, or in the padding.
            if (start >= end) return;
            if (const PairKey key = detail::parseFastPair(start); key != detail::notFastForm) {
                onPair(key);
                continue;
            }
            if (!zeroSought) {
                zeroSought = true;
                if (const void* zero = std::memchr(start, 0, static_cast<std::size_t>(end - start))) {
                    end = static_cast<const char*>(zero);
                    if (start == end) return;
                }
            }
            // The token's end is sought from where the pattern stopped, as
            // what it read lies inside the token, unless it crossed blanks
            // after the hyphen: then the token ends at those blanks.
            const char* tokenEnd = start;
            TokenPair pair;
            bool crossedBlank = false;
            const bool isPair = detail::parsePairAt(tokenEnd, end, pair, crossedBlank);
            if (crossedBlank) tokenEnd = start;
            while (tokenEnd < end && !isBlank(static_cast<unsigned char>(*tokenEnd))) ++tokenEnd;
            if (isPair) {
                onPair(makePairKey(pair.first, pair.second));
            } else {
                onBadToken(std::string_view(start, static_cast<std::size_t>(tokenEnd - start)));
            }
        }
    }
}

template <class OnPair, class OnBadToken>
void scanLinePairs(std::string_view line, OnPair&& onPair, OnBadToken&& onBadToken) {
    scanLinePairs(line, LineEnd::bare, onPair, onBadToken);
}

}  // namespace talvek
