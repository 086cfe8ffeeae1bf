// Reading of the pair-list text format that the correct file and the judged
// output share: counts, lines, and the pair tokens of a line.
//
// # The block reader
//
// An InputReader reads its input in blocks of 64 KiB, straight from a file
// descriptor (or from a read source a test makes up) into one buffer that it
// reuses, and readCount and readLine take their bytes from that block in
// place. A line that lies whole in the block is handed out as a view of it;
// only a line that straddles two reads is gathered into the run's
// LineBuffer. Either way a line lives until the next read of its input.
//
// # The padding contract
//
// A block is followed by `linePadding` bytes that may be read, and so is
// every line that readLine hands out: behind a line lie the rest of its
// block, or bytes set to zero (after the data a read brought, and after a
// gathered line). So a reader may load a whole word, or a whole 64-byte
// block, from anywhere before the end of what it reads, as long as bytes
// past that end cannot change its result. A zero byte is neither a digit
// nor a blank, which is what lets the count's and the tokens' fast forms
// read the padding after the data as it stands.
//
// # The scan of a line
//
// scanLinePairs takes the tokens that start in a line's first 64 bytes from
// one mask of the block's non-blank bytes (a non-blank byte after a blank
// one), so that on a short line reading one token never waits on finding
// the end of the one before. Past the first block it goes from token to
// token: a token read in the fast form (up to eight digits a side, told by
// one mask of its digits, each side read a word at a time) gives its
// length, and the byte after its blank is most often the next token's
// start. Any other token goes to the general reader, which agrees with the
// fast form on every token the fast form takes. The scan stops at the
// line's end and at its first zero byte. A token is read in the fast form
// only where its blank lies at or before the line's end, so the bytes
// behind the line, which may continue its last token (a line cut at
// `maxLineBytes` is followed by its own rest), never change what it reads.
//
// The scan is a template, so that each caller's visitors are inlined into its
// loop, and its pieces are inline for the same reason; they are in
// pairInputInline.hpp, which the files that scan lines include.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/vocabulary.hpp"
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

// Exactly the six C-locale white-space bytes, whatever the process locale.
constexpr bool isBlank(unsigned char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// A decimal digit; a byte above 0x7f, as a negative char, or the end of an
// input (-1) is none.
constexpr bool isDigit(int byte) { return byte >= '0' && byte <= '9'; }

// The format's longest line, line feed included: the rest of a longer line
// is read as the next line.
constexpr std::size_t maxLineBytes = 131'071;

// The readable bytes behind every block and every line readLine hands out.
constexpr std::size_t linePadding = 128;

// Holds a line only when it straddles two reads of its input, followed by
// its padding.
struct LineBuffer {
    std::array<char, maxLineBytes + linePadding> bytes;
};

// Reads the next bytes of an input in place of a descriptor: for inputs that
// tests make up, such as one whose reads fail part-way.
using ReadSource = platform::ReadResult (*)(void* context, char* buffer, std::size_t size);

// A buffered reader over a file descriptor or a read source, or over a copy
// of bytes already in memory (fd < 0 and no source). Once the input is
// exhausted (end of file or a read error) it stays exhausted, so announced
// lines past the end cost nothing; `failed` tells a read error apart from
// the end of the input.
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

constexpr std::size_t inputBlockSize = std::size_t{1} << 16;

InputReader fdInput(int fd, std::size_t blockSize = inputBlockSize);
InputReader memoryInput(TextView bytes);
InputReader sourceInput(ReadSource source, void* context, std::size_t blockSize = inputBlockSize);

// Opens a file for reading and reads its first block, so that a path that
// cannot be opened or read (a directory, say) is known before any report.
// The reader keeps `path`, which must outlive it.
Maybe<InputReader> openInputFile(const char* path);

// Opens a judged output for reading, without reading it: a file that cannot
// be opened is empty, while one that fails to be read shows in the run as
// the reader's failed state.
Maybe<InputReader> openOutputFile(const char* path);

// Reads the next block into the reader; false once the input is exhausted.
bool refill(InputReader& reader);

// Moves past blanks, across blocks; false when the input ends first, so
// true when text other than blanks follows.
bool skipBlanks(InputReader& reader);

// The same for the bytes `isSkipped` takes, for a judge system that counts
// other bytes than the format's as blanks.
bool skipBytes(InputReader& reader, bool (*isSkipped)(unsigned char));

// Moves past a UTF-8 byte order mark at the start of the input, however its
// bytes are split over reads; a part of one is left to be read as it stands.
void skipByteOrderMark(InputReader& reader);

// Whether the input has ended where the reader stands: it is exhausted and
// every byte it read has been taken. Makes no read.
bool inputEnded(const InputReader& reader);

// "%d " : blanks, an optionally signed decimal integer within the 32-bit
// signed range, then every blank after it. Missing when no count can be read.
Maybe<std::int32_t> readCount(InputReader& reader);

// Reads one line, its line feed included, into `line`, followed by
// `linePadding` readable bytes. At the end of the input it returns false and
// leaves `line` empty, which callers take as an empty line.
bool readLine(InputReader& reader, LineBuffer& buffer, TextView& line);

// Visits the tokens of a line from left to right, up to its end or its first
// zero byte. `onPair(PairKey)` gets each token that reads as a pair: an
// integer, a hyphen right after it, optional blanks, then a second integer,
// both in the 32-bit signed range, whatever follows in the token.
// `onBadToken(TextView)` gets each token that does not. The line must be
// followed by `linePadding` readable bytes, as a line from readLine is.
// Defined in pairInputInline.hpp. Each instance starts on a 64-byte
// boundary, so that where its loops fall against the processor's fetch
// blocks does not shift with the code laid out before it: that shift alone
// moved bench shape 1 by 3%.
template <class OnPair, class OnBadToken>
[[gnu::aligned(64)]] void scanLinePairs(TextView line, OnPair&& onPair, OnBadToken&& onBadToken);

}  // namespace talvek
