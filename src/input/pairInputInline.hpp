// The inline part of pair-list reading: scanLinePairs and what it does for
// every block and every token, the masks of blanks and the fast form of a
// token. They run once a token or more, so a call costs a measurable share
// of them: the fast form alone, kept out of line, made the benchmark's case
// of 2,000,000 pairs about 6% slower. The general reader, for the tokens the
// fast form leaves, is out of line in pairInput.cpp. Included by the files
// that scan lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/vocabulary.hpp"
#include "input/pairInput.hpp"
#include "platform/capabilities.hpp"

namespace talvek {
namespace detail {

// The two integers of a token, in the order they were written.
struct TokenPair {
    std::int32_t first;
    std::int32_t second;
};

// The fast form of a token, which nearly every real token has: 1 to 9
// digits, a hyphen, 1 to 9 digits, then a blank. It is read a word a side,
// with no branch per digit, and a ninth digit is added on; nine digits stay
// below 2^31, so no side can leave the 32-bit range. Every other token takes
// the general reader and gets the same result, so the fast form only ever
// saves time. It reads up to this many bytes from a token's start.
constexpr std::size_t fastTokenReach = 20;

// Eight bytes as a word whose lowest byte is the first.
inline std::uint64_t loadWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (bigEndian) word = byteSwap(word);
    return word;
}

// The high bit of each byte set where that byte is not an ASCII digit.
// After x = byte ^ 0x30, a byte is a digit exactly when x < 10: the digits
// become 0 to 9, and every other byte has a bit of 0xF0 set or is one of
// ':' to '?', 10 to 15. Adding 0x76 (128 - 10) to x's low seven bits sets
// bit 7 exactly when they are 10 or more; at most 127 + 118 = 245, so no
// carry crosses into the next byte. Or-ing x flags the bytes of 0x80 and
// above. For '7' (x = 0x07): 0x07 + 0x76 = 0x7D, clear. For '-' (0x1D):
// 0x1D + 0x76 = 0x93, set. For 0xB7 (0x87): 0x07 + 0x76 = 0x7D, but x has
// bit 7. This is the exact byte test of Bit Twiddling Hacks' countmore
// (https://graphics.stanford.edu/~seander/bithacks.html#HasMoreInWord) with
// n = 9, applied to x.
constexpr std::uint64_t nonDigitBytes(std::uint64_t word) {
    const std::uint64_t x = word ^ 0x3030303030303030;
    return (((x & 0x7F7F7F7F7F7F7F7F) + 0x7676767676767676) | x) & 0x8080808080808080;
}

// How many bits the digits at the start of a word take, eight a digit (0 to
// 64). The first byte k that is no digit has its flag at bit 8k + 7, so its
// trailing zeros with the low three bits cleared are 8k: for "12-", the flag
// is bit 23, and 23 & ~7 = 16, two digits.
inline unsigned digitBits(std::uint64_t word) {
    const std::uint64_t flags = nonDigitBytes(word);
    return flags == 0 ? 64 : countTrailingZeros(flags) & ~7u;
}

// The value of the digits in the first `bits` (8 to 64) bits of a word, the
// first digit in its lowest byte. Shifting them to the top puts zeros before
// them, so that they read as eight digits: "123" becomes 00000123. Then
// neighbours are combined in three multiplications, each of which adds a
// field times a power of ten to the field above it:
//   2561 = 1 + 10 << 8: a 16-bit field a + b << 8 (a the earlier digit)
//     gets 10a + b in its upper byte, which the shift by 8 brings down;
//   6553601 = 1 + 100 << 16 does the same for two-digit fields, 100a + b;
//   42949672960001 = 1 + 10000 << 32 for four-digit fields, 10000a + b.
// Every field of a product stays below the base of the field above (99,
// 9999, 99999999), so no carry crosses a field, and each mask keeps only
// the fields the next step combines. "123": bytes 0 0 0 0 0 1 2 3, then
// 16-bit fields 0 0 1 23, 32-bit fields 0 123, and 123. The technique is
// credited to https://johnnylee-sde.github.io/Fast-numeric-string-to-int/.
constexpr std::uint32_t digitsValue(std::uint64_t word, unsigned bits) {
    word = (word << (64 - bits)) & 0x0F0F0F0F0F0F0F0F;
    word = (word * 2561) >> 8;
    word = ((word & 0x00FF00FF00FF00FF) * 6553601) >> 16;
    return static_cast<std::uint32_t>(((word & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
}

// The values of two numbers' digits, each number's in the first `bits` (8 to
// 64) bits of its word. Where SSE2 is at hand both are combined at once, one
// number in each half of a register, in the steps of digitsValue.
inline TokenPair digitsValues(std::uint64_t first, unsigned firstBits, std::uint64_t second, unsigned secondBits) {
#if defined(TALVEK_SSE2)
    const __m128i digits =
        _mm_and_si128(setLanes64(second << (64 - secondBits), first << (64 - firstBits)), _mm_set1_epi8(0x0F));
    // A 16-bit multiplication keeps each product in its field: the low 16
    // bits of (a + b << 8) * 2561 are a + (10a + b) << 8, and the shift
    // leaves 10a + b with no mask.
    const __m128i pairs = _mm_srli_epi16(_mm_mullo_epi16(digits, _mm_set1_epi16(2561)), 8);
    // Multiplies the even 16-bit fields (the earlier digits) by 100 and the
    // odd ones by 1, and adds each two into 32 bits: 100a + b.
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    // The even 32-bit field of each half (the earlier four digits) times
    // 10000 in 64 bits, plus the odd field shifted down: 10000a + b.
    const __m128i eights = _mm_add_epi64(_mm_mul_epu32(fours, _mm_set1_epi32(10000)), _mm_srli_epi64(fours, 32));
    // 0x08 takes the 32-bit fields 0 and 2, one value from each half, into
    // the low 64 bits.
    const std::uint64_t both = lowLane64(_mm_shuffle_epi32(eights, 0x08));
    return {static_cast<std::int32_t>(both & 0xFFFFFFFF), static_cast<std::int32_t>(both >> 32)};
#else
    return {static_cast<std::int32_t>(digitsValue(first, firstBits)),
            static_cast<std::int32_t>(digitsValue(second, secondBits))};
#endif
}

// isBlank for each of the 256 byte values.
struct BlankTable {
    bool blank[256];
};

constexpr BlankTable makeBlankTable() {
    BlankTable table{};
    for (unsigned byte = 0; byte < 256; ++byte) table.blank[byte] = isBlank(static_cast<unsigned char>(byte));
    return table;
}

constexpr BlankTable blankTable = makeBlankTable();

// isBlank looked up in a table, with no branch: the byte after a fast token
// is a space or a line feed as it falls, which no branch would predict. One
// load from the table, which stays in the cache, costs 4 instructions a
// token fewer than a bit test in a word of the blanks, which must also rule
// out the bytes from 64 up.
constexpr bool isBlankWithoutBranch(unsigned char byte) { return blankTable.blank[byte]; }

// The length of a side of the fast form whose first eight bytes give
// `bits` of digits: a side of eight digits may go on to a ninth.
inline unsigned fastSideLength(const char* side, unsigned bits) {
    return bits == 64 && isDigit(side[8]) ? 9 : bits / 8;
}

// Reads a token of the fast form at `p` that has nine digits on a side, for
// the tokens that readFastPair leaves, as readFastPair does. It is tried
// only once readFastPair has failed, so that the common form's path stays
// as it is.
inline unsigned readNineDigitPair(const char* p, PairKey& key) {
    const std::uint64_t firstWord = loadWord(p);
    const unsigned firstBits = digitBits(firstWord);
    const unsigned firstLength = fastSideLength(p, firstBits);
    if (firstBits == 0 || p[firstLength] != '-') return 0;
    const char* second = p + firstLength + 1;
    const std::uint64_t secondWord = loadWord(second);
    const unsigned secondBits = digitBits(secondWord);
    const unsigned secondLength = fastSideLength(second, secondBits);
    if (secondBits == 0 || !isBlank(static_cast<unsigned char>(second[secondLength]))) return 0;
    TokenPair pair = digitsValues(firstWord, firstBits, secondWord, secondBits);
    if (firstLength == 9) pair.first = pair.first * 10 + (p[8] - '0');
    if (secondLength == 9) pair.second = pair.second * 10 + (second[8] - '0');
    key = makePairKey(pair.first, pair.second);
    return firstLength + 1 + secondLength;
}

// Reads a token of the fast form at `p`, of which `fastTokenReach` bytes
// must be readable, if its sides have up to eight digits: sets `key` and
// returns the token's length, which is where the blank after it stands;
// 0 for a token of another form. The key is handed back whole, in a
// register, as storing it in halves and loading it whole would stall.
inline unsigned readFastPair(const char* p, PairKey& key) {
#if defined(TALVEK_SSE2)
    // The token is told by one mask of its first sixteen bytes' digits: the
    // first byte that is no digit must be the hyphen, and the second the
    // blank after the token. Adding 0x50 takes '0' to '9' to 0x80 to 0x89,
    // -128 to -119 as signed bytes, and every other byte above -119: one
    // signed comparison. The bits above the sixteen are set, as if those
    // bytes were no digits; the one token of the fast form that runs past
    // them, eight digits a side, is the one whose byte 16 is a digit, and
    // its blank is then byte 17.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto digits = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-118), _mm_add_epi8(bytes, _mm_set1_epi8(0x50)))));
    const std::uint32_t nonDigit = ~digits;
    const unsigned hyphenAt = countTrailingZeros(nonDigit);
    unsigned endAt = countTrailingZeros(nonDigit & (nonDigit - 1));
    endAt += endAt == 16 && isDigit(p[16]);
    const unsigned secondLength = endAt - hyphenAt - 1;
    // Unsigned, a side of no digits wraps past 7 as one of nine or more does.
    if (hyphenAt - 1 > 7 || secondLength - 1 > 7 || p[hyphenAt] != '-' ||
        !isBlankWithoutBranch(static_cast<unsigned char>(p[endAt]))) {
        return 0;
    }
    const TokenPair pair = digitsValues(loadWord(p), 8 * hyphenAt, loadWord(p + hyphenAt + 1), 8 * secondLength);
    const unsigned length = endAt;
#else
    const std::uint64_t firstWord = loadWord(p);
    const unsigned firstBits = digitBits(firstWord);
    if (firstBits == 0 || p[firstBits / 8] != '-') return 0;
    const char* second = p + firstBits / 8 + 1;
    const std::uint64_t secondWord = loadWord(second);
    const unsigned secondBits = digitBits(secondWord);
    if (secondBits == 0 || !isBlankWithoutBranch(static_cast<unsigned char>(second[secondBits / 8]))) return 0;
    const TokenPair pair = digitsValues(firstWord, firstBits, secondWord, secondBits);
    const unsigned length = firstBits / 8 + 1 + secondBits / 8;
#endif
    key = makePairKey(pair.first, pair.second);
    return length;
}

// What the general reader makes of a token: its two integers, or, for a
// token that is no pair, its length. Sixteen bytes, so that it is returned
// in two registers: returned in memory, the pair's halves would be stored
// one by one and loaded whole, which stalls.
struct TokenRead {
    TokenPair pair;
    bool isPair;
    std::uint32_t length;
};
static_assert(sizeof(TokenRead) == 16, "a token read is returned in two registers");
static_assert(maxLineBytes <= UINT32_MAX, "a token's length fits its field");

// Reads the token at the start of `rest`, which runs to where the line's
// scan ends, as the pair pattern of scanLinePairs.
TokenRead readToken(TextView rest);

// A line is walked a block of this many bytes at a time.
constexpr std::size_t scanBlockBytes = 64;

// The high bit of each byte of a word set where that byte is blank, in the
// way of nonDigitBytes. After y = byte ^ 0x20, a space is the one byte with
// y = 0, and ((y & 0x7F) + 0x7F) | y has bit 7 set for every other byte.
// The controls, tab (9) to carriage return (13), are the bytes whose low
// seven bits are 9 to 13 and whose bit 7 is clear: low + 0x77 (128 - 9) sets
// bit 7 from 9 up, low + 0x72 (128 - 14) from 14 up, neither carrying out
// of its byte (0x7F + 0x77 = 0xF6).
constexpr std::uint64_t blankBytes(std::uint64_t word) {
    const std::uint64_t low = word & 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t y = word ^ 0x2020202020202020;
    const std::uint64_t notSpace = ((y & 0x7F7F7F7F7F7F7F7F) + 0x7F7F7F7F7F7F7F7F) | y;
    const std::uint64_t control = (low + 0x7777777777777777) & ~(low + 0x7272727272727272) & ~word;
    return (~notSpace | control) & 0x8080808080808080;
}

// The eight bytes' high bits of a word, byte 0's lowest, as an 8-bit mask.
// Brought down to bit 0 of their bytes, at bits 8i, the flags are multiplied
// by 0x0102040810204080, the sum of 2^(7 + 7k) for k = 0 to 7: byte i's flag
// lands at 8i + 7 + 7k, which is 56 + i for k = 7 - i, and no two of the 64
// products share a bit, so no carry disturbs the top byte. This is the
// multiplication that SWAR code commonly uses in place of SSE2's movemask.
constexpr unsigned gatherHighBits(std::uint64_t flags) {
    return static_cast<unsigned>(((flags >> 7) * 0x0102040810204080) >> 56);
}

// A bit for each byte of a block that is not blank, byte 0 lowest, of the
// first `bytes` bytes; the bits past them may be set. Where SSE2 is at
// hand, the whole block is read sixteen bytes to a step even where the line
// ends early in it, as a line's last block mostly does: steps taken as far
// as the line goes would cost a mispredicted branch for many a short line,
// more than the steps they save. The portable path reads words, at a higher
// cost a step, and goes only as far as the line.
inline std::uint64_t nonBlankBits(const char* block, std::size_t bytes) {
    std::uint64_t nonBlank = 0;
#if defined(TALVEK_SSE2)
    static_cast<void>(bytes);
    for (std::size_t step = 0; step < scanBlockBytes / 16; ++step) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * step));
        const __m128i space = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '));
        // Tab to carriage return, 9 to 13, plus 0x77 are 0x80 to 0x84, the
        // signed bytes -128 to -124, and no other byte is: one signed
        // comparison.
        const __m128i control = _mm_cmpgt_epi8(_mm_set1_epi8(-123), _mm_add_epi8(chunk, _mm_set1_epi8(0x77)));
        // A blank byte compares as 0xFF; movemask gathers each byte's high
        // bit, byte 0 lowest.
        const auto blank = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(space, control)));
        nonBlank |= std::uint64_t{~blank & 0xFFFF} << (16 * step);
    }
#else
    for (std::size_t step = 0; step < scanBlockBytes / 8 && 8 * step < bytes; ++step) {
        const unsigned blank = gatherHighBits(blankBytes(loadWord(block + 8 * step)));
        nonBlank |= std::uint64_t{~blank & 0xFF} << (8 * step);
    }
#endif
    return nonBlank;
}

// Where the first of the sixteen bytes at `p` stands that is at most ' ' as
// a signed byte (every blank, and bytes that are none: controls, zero, and
// 0x80 and above), or 16: the end of most tokens, found in a step.
inline unsigned firstLowByte(const char* p) {
#if defined(TALVEK_SSE2)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto low = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(' ' + 1), bytes)));
    return countTrailingZeros(low | 1u << 16);
#else
    // In the way of nonDigitBytes: the low seven bits plus 0x5F (128 - 0x21)
    // set bit 7 from 0x21 up, with no carry out of the byte, and a byte's
    // own bit 7 marks 0x80 and above.
    const auto lowBytes = [](std::uint64_t word) {
        return (~((word & 0x7F7F7F7F7F7F7F7F) + 0x5F5F5F5F5F5F5F5F) | word) & 0x8080808080808080;
    };
    const std::uint64_t first = lowBytes(loadWord(p));
    if (first != 0) return countTrailingZeros(first) / 8;
    const std::uint64_t second = lowBytes(loadWord(p + 8));
    if (second != 0) return 8 + countTrailingZeros(second) / 8;
    return 16;
#endif
}

// The first byte at or after `p` and before `end` that is not blank, found
// a block at a time; null when there is none. The block at `p` is read
// whole, so `p` must be followed by scanBlockBytes readable bytes, which
// for any `p` before a line's end its padding gives.
inline const char* skipBlankBytes(const char* p, const char* end) {
    for (; p < end; p += scanBlockBytes) {
        const auto left = static_cast<std::size_t>(end - p);
        std::uint64_t nonBlank = nonBlankBits(p, left);
        if (left < scanBlockBytes) nonBlank &= (std::uint64_t{1} << left) - 1;
        if (nonBlank != 0) return p + countTrailingZeros(nonBlank);
    }
    return nullptr;
}

// The first blank at or after `p` (the end of the token there) before
// `end`, or `end`; read as skipBlankBytes reads.
inline const char* skipTokenBytes(const char* p, const char* end) {
    for (; p < end; p += scanBlockBytes) {
        const auto left = static_cast<std::size_t>(end - p);
        std::uint64_t blank = ~nonBlankBits(p, left);
        if (left < scanBlockBytes) blank &= (std::uint64_t{1} << left) - 1;
        if (blank != 0) return p + countTrailingZeros(blank);
    }
    return end;
}

static_assert(linePadding >= scanBlockBytes && linePadding >= fastTokenReach,
              "a block is read whole from any byte of a line, and so is the fast form's reach");

// What the scan does with the token at `start`, which lies before `end`: a
// key for each token that reads as a pair, the token itself for each other.
// Returns the length of a token of the fast form, whose blank then stands
// right after it, and 0 for any other; `end` may move down to the line's
// first zero, which ends the scan when it stands at `start`.
template <class OnPair, class OnBadToken>
[[gnu::always_inline]] inline unsigned visitToken(const char* start, const char*& end, bool& zeroSought, OnPair& onPair,
                                                  OnBadToken& onBadToken) {
    TALVEK_INVARIANT(start < end);
    PairKey key;
    unsigned length = readFastPair(start, key);
    // Only a token that starts with a digit can have nine digits a side.
    if (length == 0 && isDigit(*start)) length = readNineDigitPair(start, key);
    if (length != 0 && start + length <= end) {
        // The fast form reads a token as the general reader does.
        if (checksInvariants) {
            const TokenRead read = readToken(TextView(start, static_cast<std::size_t>(end - start)));
            TALVEK_INVARIANT(read.isPair && makePairKey(read.pair.first, read.pair.second) == key);
        }
        onPair(key);
        return length;
    }
    if (!zeroSought) {
        zeroSought = true;
        if (const void* zero = std::memchr(start, 0, static_cast<std::size_t>(end - start))) {
            end = static_cast<const char*>(zero);
        }
        if (start == end) return 0;
    }
    const TextView rest(start, static_cast<std::size_t>(end - start));
    const TokenRead read = readToken(rest);
    if (read.isPair) {
        onPair(makePairKey(read.pair.first, read.pair.second));
    } else {
        onBadToken(rest.substr(0, read.length));
    }
    return 0;
}

}  // namespace detail

// The tokens of a line's first block come from the block's mask of
// non-blank bytes, all at once: a start is a non-blank byte whose byte
// before is blank, and shifting the mask up by one puts each byte's
// predecessor's bit in its place. In byte order:
//   block        " 12 3-4  x"
//   nonBlank      0110111001
//   nonBlank<<1   0011011100
//   starts        0100100001   nonBlank & ~(nonBlank << 1)
// Short lines, most lines of most files, are read that way alone, with no
// token waiting on the one before. Past the first block the scan goes from
// token to token: a token of the fast form gives its length, and where the
// byte after its blank is no blank, as between most tokens, the next token
// starts there, which no per-block mask steps would predict as well. Every
// other case finds the next token by the masks of skipBlankBytes and
// skipTokenBytes. Tokens end at the scan's end, `end`: the line's end or,
// once sought, its first zero byte. A zero is not blank, so it lies inside
// a token, and it is never in the fast form, so the first token that holds
// one goes to the general reader, which seeks the zero before it reads: the
// line is searched for a zero once, and only when a token needs it.
//
// Invariant: a token is read in the fast form only where it ends, with its
// blank, at or before `end`, so the bytes past the line's end, which may
// continue its last token (a line cut at `maxLineBytes` is followed by its
// own rest), count as if they were blank. Every token start lies before
// `end`, and every read from it stays in the line's padding.
template <class OnPair, class OnBadToken>
void scanLinePairs(TextView line, OnPair&& onPair, OnBadToken&& onBadToken) {
    const char* const block = line.data();
    const char* end = block + line.size();
    bool zeroSought = false;
    if (line.empty()) return;
    std::uint64_t nonBlank = detail::nonBlankBits(block, line.size());
    if (line.size() < detail::scanBlockBytes) nonBlank &= (std::uint64_t{1} << line.size()) - 1;
    for (std::uint64_t starts = nonBlank & ~(nonBlank << 1); starts != 0; starts &= starts - 1) {
        const char* const start = block + countTrailingZeros(starts);
        if (start >= end) return;
        detail::visitToken(start, end, zeroSought, onPair, onBadToken);
    }
    // The first start past the block: after the end of a token that runs
    // on into the next block, whose start was in this one.
    const char* next = block + detail::scanBlockBytes;
    if (nonBlank >> 63) next = detail::skipTokenBytes(next, end);
    const char* start = detail::skipBlankBytes(next, end);
    while (start != nullptr) {
        unsigned length = detail::visitToken(start, end, zeroSought, onPair, onBadToken);
        if (start >= end) return;
        if (length == 0) {
            // A token of another form most often ends at a blank among its
            // first sixteen bytes, after which it is handled as one of the
            // fast form.
            length = detail::firstLowByte(start);
            if (length == 16 || start + length >= end || !isBlank(static_cast<unsigned char>(start[length]))) {
                start = detail::skipBlankBytes(detail::skipTokenBytes(start, end), end);
                continue;
            }
        }
        // Every blank is at most ' ', and a byte above it is none.
        const char* const blank = start + length;
        start = blank + 1 < end && static_cast<signed char>(blank[1]) > ' ' ? blank + 1
                                                                           : detail::skipBlankBytes(blank, end);
    }
}

}  // namespace talvek
