// talvekHustoj as one source file, written by single/generate.sh from the sources
// under src/ and the library lists of CMakeLists.txt. Do not edit it: change
// those and run `bash single/generate.sh`. Each piece below starts with a
// banner naming the file it came from. It needs only a C++14 compiler:
//   g++ -O2 -std=gnu++14 -static -o talvekHustoj <this file>

#if (defined(_MSVC_LANG) && _MSVC_LANG < 201402L) || (!defined(_MSVC_LANG) && __cplusplus < 201402L)
#error "talvekHustoj needs C++14 or later: compile with -std=c++14 or later (g++, clang++) or /std:c++14 (MSVC)"
#else

// ---- src/platform/capabilities.hpp ----
// What the compiler and the processor offer, decided once for the whole
// code base: the SIMD instruction set the scanners use, and the bit
// operations and hints that compilers spell differently. No other file tests
// a compiler or processor macro; they test TALVEK_SSE2 or call these
// functions.
//
// The SIMD choice is SSE2 on x86 (always there on x86-64) and the portable
// path everywhere else. Every SIMD routine has a plain twin that gives the
// same result, and a build with TALVEK_PORTABLE defined uses the twins on
// any processor, so that the portable path is built and tested where the
// fast one runs.
//
// A build with TALVEK_INVARIANTS defined (the sanitizer and fuzzing builds)
// checks the invariants that the table and the scan state beside their code,
// and aborts when one fails; other builds compile the checks out.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#if !defined(TALVEK_PORTABLE) && \
    (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#define TALVEK_SSE2 1
#include <emmintrin.h>
#endif

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#include <stdlib.h>
#define TALVEK_MSVC 1
#endif

// Whether the general registers are 64 bits wide. Where they are 32 bits
// (x86 and ARM in 32-bit mode), the instructions that move 64 bits between
// them and a SIMD register, and MSVC's 64-bit bit scan, do not exist, and a
// 64-bit value is handled as its two halves.
#if defined(__x86_64__) || defined(_M_X64) || defined(_M_ARM64) || (defined(__SIZEOF_POINTER__) && __SIZEOF_POINTER__ == 8)
#define TALVEK_WORDS_64 1
#endif

namespace talvek {

#if defined(TALVEK_INVARIANTS)
constexpr bool checksInvariants = true;
#else
constexpr bool checksInvariants = false;
#endif

[[noreturn]] inline void invariantBroken(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

// The condition is always compiled, so that it stays correct, but evaluated
// only where invariants are checked.
#define TALVEK_INVARIANT(condition)                                   \
    ((!::talvek::checksInvariants || (condition)) ? static_cast<void>(0) \
                                                  : ::talvek::invariantBroken(#condition, __FILE__, __LINE__))

// Whether words are stored with their most significant byte first. Every
// platform that runs the checker today is little-endian; the byte swap keeps
// a big-endian one exact.
#if defined(__BYTE_ORDER__) && defined(__ORDER_BIG_ENDIAN__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr bool bigEndian = true;
#else
constexpr bool bigEndian = false;
#endif

// The number of zero bits below the lowest set bit of a non-zero word.
inline unsigned countTrailingZeros(std::uint64_t word) {
#if defined(TALVEK_MSVC) && defined(TALVEK_WORDS_64)
    unsigned long index;
    _BitScanForward64(&index, word);
    return static_cast<unsigned>(index);
#elif defined(TALVEK_MSVC)
    unsigned long index;
    if (_BitScanForward(&index, static_cast<unsigned long>(word & 0xFFFFFFFF))) return static_cast<unsigned>(index);
    _BitScanForward(&index, static_cast<unsigned long>(word >> 32));
    return 32 + static_cast<unsigned>(index);
#elif defined(TALVEK_WORDS_64)
    return static_cast<unsigned>(__builtin_ctzll(word));
#else
    // A half at a time, inline: for the whole word, GCC calls a routine of
    // its runtime library.
    const auto low = static_cast<std::uint32_t>(word);
    return low != 0 ? static_cast<unsigned>(__builtin_ctz(low))
                    : 32 + static_cast<unsigned>(__builtin_ctz(static_cast<std::uint32_t>(word >> 32)));
#endif
}

// The number of bits needed to write `value`: 0 for 0, else one more than
// the index of its highest set bit.
constexpr unsigned bitWidth(std::uint64_t value) {
    unsigned width = 0;
    for (; value != 0; value >>= 1) ++width;
    return width;
}

inline std::uint64_t byteSwap(std::uint64_t word) {
#if defined(TALVEK_MSVC)
    return _byteswap_uint64(word);
#else
    return __builtin_bswap64(word);
#endif
}

#if defined(TALVEK_SSE2)
// A register of two 64-bit lanes, `high` in the upper one.
inline __m128i setLanes64(std::uint64_t high, std::uint64_t low) {
#if defined(TALVEK_WORDS_64)
    return _mm_set_epi64x(static_cast<std::int64_t>(high), static_cast<std::int64_t>(low));
#else
    return _mm_set_epi32(static_cast<int>(high >> 32), static_cast<int>(high & 0xFFFFFFFF), static_cast<int>(low >> 32),
                         static_cast<int>(low & 0xFFFFFFFF));
#endif
}

// The lower 64-bit lane of a register.
inline std::uint64_t lowLane64(__m128i lanes) {
#if defined(TALVEK_WORDS_64)
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(lanes));
#else
    return std::uint64_t{static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(lanes, 4)))} << 32 |
           static_cast<std::uint32_t>(_mm_cvtsi128_si32(lanes));
#endif
}
#endif

// Asks for the cache line at `address`, to be written soon.
inline void prefetchForWrite(const void* address) {
#if !defined(TALVEK_MSVC)
    __builtin_prefetch(address, 1);
#elif defined(TALVEK_SSE2)
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
    static_cast<void>(address);
#endif
}

// An array whose elements are left unset, for buffers that are always
// written before they are read: clearing them would cost more than their use.
template <class T>
std::unique_ptr<T[]> uninitializedArray(std::size_t count) {
    return std::unique_ptr<T[]>(new T[count]);
}

template <class T>
std::unique_ptr<T> uninitialized() {
    return std::unique_ptr<T>(new T);
}

// The length of a zero-terminated text, in a constant expression as well:
// GCC's and clang's built-in strlen is both the library's strlen at run time
// and folded for a literal, where a loop of our own would be inlined byte by
// byte into every caller that takes a path.
constexpr std::size_t textLength(const char* text) {
#if defined(TALVEK_MSVC)
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    return length;
#else
    return __builtin_strlen(text);
#endif
}

}  // namespace talvek

// ---- src/base/vocabulary.hpp ----
// The few general types the code needs beyond what C++14's library has: a
// view of bytes held elsewhere, and a value that may be missing. Judge
// systems build checkers at C++14, whose library has neither, so the
// project keeps its own, with only the members its code uses.

#include <cstddef>
#include <cstring>
#include <string>

namespace talvek {

// A run of bytes that someone else owns, text or not: a line in a reader's
// block, a token, a literal, a path. It is two words, passed in registers,
// so taking one costs what a pointer and a length cost.
class TextView {
public:
    // An enumerator rather than a static member, so that no use of it needs
    // a definition out of line.
    enum : std::size_t { npos = static_cast<std::size_t>(-1) };

    constexpr TextView() = default;
    constexpr TextView(const char* data, std::size_t size) : data_(data), size_(size) {}
    // A zero-terminated text, as literals and program arguments come.
    constexpr TextView(const char* text) : data_(text), size_(textLength(text)) {}
    TextView(const std::string& text) : data_(text.data()), size_(text.size()) {}

    constexpr const char* data() const { return data_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const char* begin() const { return data_; }
    constexpr const char* end() const { return data_ + size_; }
    constexpr char front() const { return data_[0]; }
    constexpr char back() const { return data_[size_ - 1]; }
    constexpr char operator[](std::size_t at) const { return data_[at]; }

    // The bytes from `from` on, at most `count` of them; `from` must be at
    // most size().
    constexpr TextView substr(std::size_t from, std::size_t count = npos) const {
        return TextView(data_ + from, count < size_ - from ? count : size_ - from);
    }

    // Where `byte`, or `text`, first occurs at or after `from`; npos if it
    // does not.
    std::size_t find(char byte, std::size_t from = 0) const {
        if (from >= size_) return npos;
        const void* found = std::memchr(data_ + from, byte, size_ - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data_) : npos;
    }
    std::size_t find(TextView text, std::size_t from = 0) const {
        if (text.empty()) return from <= size_ ? from : npos;
        for (std::size_t at = find(text.front(), from); at != npos && text.size_ <= size_ - at;
             at = find(text.front(), at + 1)) {
            if (std::memcmp(data_ + at, text.data_, text.size_) == 0) return at;
        }
        return npos;
    }

    void removePrefix(std::size_t count) {
        data_ += count;
        size_ -= count;
    }
    void removeSuffix(std::size_t count) { size_ -= count; }

    explicit operator std::string() const { return std::string(data_, size_); }

    friend bool operator==(TextView a, TextView b) {
        return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_) == 0);
    }
    friend bool operator!=(TextView a, TextView b) { return !(a == b); }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// A value that may be missing: the flag says whether `value` holds one, and
// a missing one is left value-initialised.
template <class T>
struct Maybe {
    bool present = false;
    T value{};
};

}  // namespace talvek

// ---- src/platform/system.hpp ----
// The operating system, seen through the few calls the programs make. This
// room is the only code that includes an operating-system header or calls
// the system; everything else reads, writes and maps memory through it.
//
// Files are plain descriptor numbers on every platform: POSIX descriptors,
// or the Windows C runtime's, which mirror them. Every file is opened in
// binary mode and is not inherited by child processes.

#include <cstddef>
#include <cstdint>

namespace talvek {
namespace platform {

// The standard streams' descriptor numbers, the same under POSIX and the
// Windows C runtime. Enumerators rather than constants: in a one-file
// program that leaves one of them unused, a constant would draw a warning.
enum StandardDescriptor : int { standardInput = 0, standardOutput = 1, standardError = 2 };

// Sets the process up so that the report's and the inputs' bytes are the
// same everywhere. On POSIX it ignores SIGPIPE, so that a reader that goes
// away ends writes with an error instead of the process, and fills any
// closed standard descriptor, so that a file opened later never takes number
// 0 and is read as the judged output: with the null device (a closed standard
// input reads as empty), or where there is none with a pipe's end that the
// stream cannot use (a closed standard input fails to be read). On Windows
// it puts the standard streams in binary mode: text mode would turn the
// report's line feeds into CRLF and end the input at a 0x1A byte.
void prepareProcess();

// Paths are bytes, handed to the system as given: on Windows the C runtime
// reads them in the ANSI code page, the one its command-line arguments come
// in, so a path from the command line names the file it named there.

// A descriptor open for reading, or -1.
int openForReading(const char* path);

// A descriptor open for writing a file that is created or emptied, or -1.
int openForWriting(const char* path);

// False when closing reports an error, which for a written file means its
// data may not have reached it.
bool closeFile(int fd);

enum class ReadStatus { data, end, error };

struct ReadResult {
    std::size_t bytes;
    ReadStatus status;  // data: bytes > 0; end and error: bytes == 0
};

// Reads up to `size` bytes, retrying a read that a signal interrupted, and
// waiting on a non-blocking descriptor that has nothing yet. The end of the
// input and a read error are told apart.
ReadResult readSome(int fd, char* buffer, std::size_t size);

// Writes all of the bytes, retrying short and interrupted writes and waiting
// on a non-blocking descriptor that is full; false on an error.
bool writeAll(int fd, const char* data, std::size_t size);

// The separator that joins a folder and a name: '/', or '\\' on Windows.
char pathSeparator();

// Whether the byte separates a path's parts: '/', and '\\' on Windows.
bool isPathSeparator(char byte);

// Memory for one large array, mapped on its own: on Linux with huge pages
// asked for (without which nearly every probe of a large table would also
// miss the TLB). Null when memory runs out.
void* mapMemory(std::size_t bytes);

// Grows a mapping to `newBytes`, keeping its contents: in place of copying
// where the system can move pages (Linux), else by a copy into a new mapping.
// Null when memory runs out, and then the old mapping is left as it was.
void* remapMemory(void* data, std::size_t oldBytes, std::size_t newBytes);

void unmapMemory(void* data, std::size_t bytes);

// 64 bits from the system's random source, for seeding the pair table's
// hash. Should the source fail, the time and the process's addresses stand
// in: the seed only has to be unknown to whoever wrote the inputs beforehand.
std::uint64_t randomSeed();

// The value of an environment variable, or null when it is not set.
const char* environmentValue(const char* name);

}  // namespace platform
}  // namespace talvek

// ---- src/input/pairInput.hpp ----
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

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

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

// ---- src/report/report.hpp ----
// The report sink: every byte of the report passes through one buffer that
// is handed to a writer in large pieces. What the report says is written in
// messages.hpp; this is only where it goes.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace talvek {

// Takes one piece of the report; returns false when it could not be
// delivered (a closed pipe, a full device), after which nothing more is sent.
using ReportWriter = bool (*)(void* context, const char* data, std::size_t size);

// Writes to `fd` unless a writer is given.
struct ReportSink {
    int fd = -1;
    ReportWriter writer = nullptr;
    void* context = nullptr;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    bool failed = false;
};

constexpr std::size_t reportBufferSize = std::size_t{1} << 16;

// Writes all of `text` to `fd`, retrying short writes; false on an error.
bool writeAll(int fd, TextView text);

ReportSink fdReport(int fd);
ReportSink stringReport(std::string& out);
ReportSink customReport(ReportWriter writer, void* context);

void flush(ReportSink& report);

// Hands bytes straight to the writer, bypassing the buffer.
void deliver(ReportSink& report, const char* data, std::size_t size);

inline void put(ReportSink& report, TextView text) {
    if (text.size() > reportBufferSize - report.used) {
        flush(report);
        if (text.size() > reportBufferSize) {
            deliver(report, text.data(), text.size());
            return;
        }
    }
    std::memcpy(report.buffer.get() + report.used, text.data(), text.size());
    report.used += text.size();
}

}  // namespace talvek

// ---- src/report/messages.hpp ----
// The report's wording: every text the checker prints, and the two rules by
// which untrusted bytes are shown. The run and the judging code hand their
// findings and endings here; nothing else writes words into the report.
//
// A case's report is its header, one line per finding, each beginning
// "Incorrect output.", and one verdict line. Each finding adds exactly one to
// the case's incorrect count, so the functions that put one are the only
// ones named putFinding*; the run's own endings are put by the others.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace talvek {

// A token shows at most this many of its bytes.
constexpr std::size_t tokenDisplayBytes = 32;

// One line of a message, built in place and then put whole. Its parts are
// bounded (integers and token displays), so it never runs out of room.
struct LineText {
    char bytes[192];
    std::size_t size = 0;

    LineText& add(TextView text) {
        std::memcpy(bytes + size, text.data(), text.size());
        size += text.size();
        return *this;
    }
    LineText& addInt(std::int64_t value);
    LineText& addPair(PairKey key) { return addInt(key.larger).add("-").addInt(key.smaller); }
    // The token rule: a token of the judged output or the correct file shows
    // its first 32 bytes, each byte outside 0x21 to 0x7E as '?' (a token has
    // no blanks, so a space in it could only be a lie), then "..." when the
    // token is longer.
    LineText& addToken(TextView token);

    TextView view() const { return TextView(bytes, size); }
};

// The outside-text rule: a path or a finding shown in an adapter's one-line
// message keeps bytes 0x20 to 0x7E, spaces included, shows every other byte
// as '?', and is cut to `maxBytes`.
std::string printableText(TextView text, std::size_t maxBytes);

// Where a case's findings go: the report, and the run's first finding, which
// the run's summary keeps (line end included; empty until one is made).
struct FindingSink {
    ReportSink& report;
    LineText first;
};

void putFinding(FindingSink& findings, const LineText& line);

// "Incorrect output. N != K": the line counts differ.
void putFindingLineCount(FindingSink& findings, std::int32_t correctLineCount, std::int32_t outputLineCount);
// "Incorrect output. A-B not bigger or equal to C-D.": the pair went down
// against the one before it on its line.
void putFindingOrder(FindingSink& findings, PairKey key, PairKey previous);
// "Incorrect output. A-B not in input.": the output named a pair the case lacks.
void putFindingNotInInput(FindingSink& findings, PairKey key);
// "Incorrect output. TOKEN is not a pair.": a token of the output.
void putFindingNotAPair(FindingSink& findings, TextView token);
// "Incorrect output. A-B not in output.": a pair of the case never named.
void putFindingNotInOutput(FindingSink& findings, PairKey key);

// "### CORRECT ANSWER" or "### WRONG ANSWER: N incorrects", "incorrects"
// even for 1.
void putVerdict(ReportSink& report, std::int64_t incorrect);

// The ways a run ends other than the correct file's end.
void putPrematureEnd(ReportSink& report);
void putOutOfMemory(ReportSink& report);
// The out-of-memory line on its own, for a run that ends before its report
// has a buffer.
constexpr TextView outOfMemoryLine = "out of memory\n";
void putInvalidCorrectFile(ReportSink& report, TextView token);
void putUnreadableCorrectFile(ReportSink& report, const char* path);
void putUnreadableOutput(ReportSink& report);
// "text after case N, the last case: TOKEN": the adapters' ending for an
// output that goes on past the last case; TOKEN is the first token there.
// With N 0, a correct file with no case: "text where the correct file has
// no case: TOKEN".
void putTextAfterLastCase(ReportSink& report, std::int64_t caseNumber, TextView token);
void putUnopenableCorrectFile(ReportSink& report, const char* path);
void putUsage(ReportSink& report, const char* programName);

// "\n-----------------------------\nTest Case N\n": the header that opens
// each case's report, kept by the run from case to case. Each header's
// number is the last one's counted up by one in its own digits, which costs
// a few instructions where writing the number afresh costs a hundred: a
// measurable part of a small case.
struct CaseHeader {
    LineText line = startingLine();
    // Where the number's digits begin.
    std::size_t digitsAt = line.size - 2;

    // The header of case 0, which no report shows.
    static LineText startingLine() {
        LineText text;
        text.add("\n-----------------------------\nTest Case 0\n");
        return text;
    }
};

// Puts the header of the case after the last one put (the first case's for
// a new CaseHeader).
void putNextCaseHeader(ReportSink& report, CaseHeader& header);

}  // namespace talvek

// ---- src/checkRun.hpp ----
// The run: the loop over the cases of the correct file, in step with the
// judged output, with each case's header and verdict line.

#include <cstdint>

namespace talvek {

enum class RunEnd {
    correctFileEnded,       // the normal end: the correct file has no further count
    prematureOutputEnd,     // the output had no count for a case
    invalidCorrectFile,     // a token of the correct file is not a pair
    outOfMemory,            // memory ran out
    correctFileUnreadable,  // a read of the correct file failed
    outputUnreadable,       // a read of the judged output failed
    reportFailed,           // the report could not be written
};

// What the adapters need of a run, in a size that never grows with the
// number of cases.
struct RunResult {
    // Cases whose header was printed, a case without a verdict included.
    std::int64_t casesBegun = 0;
    // Cases that got a verdict line, and those of them that were correct.
    std::int64_t casesJudged = 0;
    std::int64_t casesCorrect = 0;
    // The first case with a wrong-answer verdict (0 when there was none) and
    // its incorrect count.
    std::int64_t firstFailedCase = 0;
    std::int64_t firstFailedIncorrect = 0;
    RunEnd end = RunEnd::correctFileEnded;
    // The first finding line of the run, line end included; empty when there
    // was none. It belongs to the first failed case, or to the case that a
    // premature end or a read error cut short.
    LineText firstFinding;
};

// Judges `output` against `correct`, writing the report to `report` (and
// flushing it before returning). The pair table's hash is seeded with
// `seed`; the report does not depend on it.
RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report, std::uint64_t seed);

// The same with a seed from the system's random source.
RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report);

}  // namespace talvek

// ---- src/judging/pairTable.hpp ----
// The table of one case's expected pairs.
//
// Design notes
// ============
//
// A pair takes three forms on its way into a cell:
//
//   PairKey {larger, smaller}             the pair as the format reads it
//   bits = smaller << 32 | larger         its 64 bits, as unsigned halves
//   hash = fmix64(bits ^ seed)            the seeded hash (hashOfKey)
//
// fmix64 is the finaliser of Austin Appleby's MurmurHash3: xor-shifts and
// multiplications by odd constants, each step invertible modulo 2^64, so the
// hash is a bijection of the bits and equal hashes are equal pairs. A cell
// therefore holds no key beside the hash: a probe compares hashes, and the
// sweep turns hashes back into pairs (keyOfHash). The seed is drawn from the
// system's random source for each run, so no file can be written in advance
// whose pairs share their cells.
//
// Layout. The hashes' top `partitionBits` bits (2 to 10) choose a partition,
// and each partition owns one open-addressing region of cells:
//
//   cells:  [ region 0 | region 1 | ... | region P-1 | prefetchReach spare ]
//   regionStart[p] = first cell of region p, regionStart[P] = end of the last
//
//   struct Cell {                      // one 64-bit word
//       occupied : 1;                  // 0 for an empty cell (the word is 0)
//       matched  : 1;                  // the pair's mark: Expected when 0,
//                                      // Matched once the output names it
//       hash     : 62;                 // the hash's low 62 bits
//   };
//
// The hash's top two bits are not stored: with at least two partition bits
// they are the top of the partition number (hashOfEntry restores them). The
// spare cells after the last region only let the prefetch of a probe near the
// end read past it.
//
// Invariants. A region of n pairs has n + n/2 + 1 cells: at most two thirds
// full, which keeps linear probes short, and never full, which ends every
// probe at an empty cell. A region has fewer than 2^32 cells, so a hash's low
// 32 bits scale into it: home = (low32 * size) >> 32, a multiply in place of
// a division (Daniel Lemire's fast range reduction). A partition aims at a
// few thousand pairs (partitionBits = bit width of count / 4096, clamped to
// 2..10), so that its region fits in the core's cache while it is built; past
// about 4,000,000 pairs the partitions grow instead (60,000 pairs at
// 60,000,000), which measured faster than more of them (see Build).
//
// Build (sealTable). Loading appends hashes in reading order, repeats
// included. Sealing then takes one of three paths:
//   - up to 16 pairs: only each hash's tag is kept (see Direct tables);
//   - up to 64 pairs: every region is sized for all of them and each hash is
//     entered by a probe, the regions laid out past the hashes; no counting;
//   - more: the hashes are first sorted into their partitions in place, by
//     an in-place radix pass on the partition bits that moves each hash along
//     its cycle straight to its partition's next free place (a cycle-leader
//     permutation, as in American flag sort); 32 cycles are followed at
//     once so that their loads overlap. Then each partition, from the last
//     down, is counting-sorted by home cell into a scratch array, after which
//     each hash's cell is the later of its home and the cell after the last
//     placed: the layout a linear probe gives, found without searching.
// Repeats share a home, so they are found among the cells already placed for
// it (buildRegion). The invariants each step relies on are stated beside it
// and checked in the sanitizer and fuzzing builds.
//
// The pass follows 32 cycles at once and sorts on at most 10 bits: with
// fewer cycles it waits on its loads, not on bandwidth; with more bits in
// one pass its write heads leave the first-level cache, and a second pass
// costs what the cache-sized builds save. The build of a large region from
// the last-level cache is bound by its instructions more than by its misses
// (bench/README.md gives the figures).
//
// Direct tables. A case of at most 16 pairs as loaded (directPairs),
// repeats included, keeps its cells as loading left them: whole hashes in
// reading order, with no regions and no flags, beside one byte of each hash
// (its top byte, the tag) in two words. A search (matchDirect) finds the
// places whose tag may match in a few word operations, with no branch on
// where the hash lies, and compares whole hashes at those places only,
// lowest first: it stops at a hash's first place and marks only that one,
// as a bit of one word (directMatched). The sweep takes each unmarked hash
// whose first place is unmarked too, and drops the repeats after sorting
// their codes. A search reads at most 16 cells and the sweep at most 16 x 16,
// whatever the output, and the cells are the seeded hashes, as a larger
// table's. The tags measured fastest of the forms tried: a search from the
// first hash on ends at an unpredictable place in most pairs, which costs
// more than the instructions it saves; picking out the distinct hashes at
// sealing costs more than marking first places; and regions sized by their
// counts make a tiny table's probes run longer (bench/README.md gives the
// figures).
//
// Probe (probeFor, matchPair). A pair's partition and home come from its
// hash; the search walks the region from the home to the cell that holds the
// hash or to an empty one, wrapping to the region's start. Judging marks the
// cell matched; the sweep (takeUnmatched) turns the unmatched cells into
// order codes, sorts them and so reports them in key order.
//
// Prefetch pipeline. A table of 256 KiB or more misses the cache on nearly
// every probe, so the judging loop (caseJudging.cpp) prefetches a pair's home
// cell, and the cell four past it (often on the next cache line), when the
// pair is read, keeps its probe in a ring of 32 slots, and judges it 32 pairs
// later, strictly in reading order.
// The misses of 32 pairs then overlap instead of following one another.
// At 20,000,000 pairs and more the probes are bound by the memory's
// throughput of random cache lines, not by its latency or the TLB: the huge
// pages hold, a longer or shorter lag measures the same, and the second
// prefetch saves more than it costs (bench/README.md gives the figures).
//
// The judge phase, pair by pair. `benchPhases RUNS CORRECT OUTPUT steps`
// times the phase in passes that each add one part to the one before (line
// handling, the scan, the order check, the hash and home cell, the
// prefetch, the probe); bench/README.md gives the account. The findings of
// a correct answer are branches never taken, and its sweep ends at once,
// every pair being matched. The scan is the reader's (src/input); the
// prefetch and the probe are the memory's, since a large case's cells do
// not stay in the share of the last-level cache the run gets.
//
// Removed from the phase, as each cost instructions or a stall (the counts
// before and after are in bench/README.md):
//   - the pair's key in each ring slot: its probe gives the pair back
//     (keyOfProbe), which only a finding needs;
//   - the line-start flag stored with every pair, and the order check made
//     as the pair is judged on state kept in memory: the check is made as
//     the pair is read, and only a pair that went down leaves a mark;
//   - the table's fields loaded again after every store to a cell, which
//     the compiler could not tell apart from them: the probe reads a copy
//     (SealedView), and the matched count is a local;
//   - the region's bounds read by every probe: only a search that goes on
//     past the home cell reads them, for the wrap;
//   - a stall of every pair: a pair that outlived its hash was kept on the
//     stack in halves and loaded back as a whole word, which store
//     forwarding cannot serve; the pair is now dead once hashed, the
//     previous pair taking its place first;
//   - the swap of a key's halves before hashing.
//
// Memory: about 12.3 bytes per distinct pair; until sealing, 8 bytes per pair
// as written, repeats included.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace talvek {

// The cells of a table. From this size on they are mapped on their own, asked
// for huge pages (without which nearly every probe would also miss the TLB)
// and grown in place of copying: a large case's cells then reach their size
// without each doubling copying them into fresh pages, whose first touch is
// a large part of loading such a case. Measured on bench shape 1 (one case of
// 2,000,000 pairs): 140 ms, against 192 ms with plain allocations.
constexpr std::size_t mappedArrayBytes = std::size_t{256} << 10;

// From this size on, a case's storage is handed back when the next case
// starts rather than kept for it.
constexpr std::size_t largeArrayBytes = std::size_t{4} << 20;

struct CellStorage {
    std::uint64_t* data = nullptr;
    std::size_t capacity = 0;

    CellStorage() = default;
    CellStorage(const CellStorage&) = delete;
    CellStorage& operator=(const CellStorage&) = delete;
    ~CellStorage();
};

// Grows the storage to exactly `capacity` cells, keeping its contents.
// Throws std::bad_alloc when memory runs out.
void growCells(CellStorage& storage, std::size_t capacity);

constexpr unsigned maxPartitionBits = 10;

// Up to this many pairs, repeats included, a case's table is a plain list of
// its distinct hashes, searched from end to end (see Direct tables).
constexpr std::size_t directPairs = 16;

// Where each partition's region begins, the entry after the last partition's
// ending it; also used for where each partition's hashes begin.
using PartitionBounds = std::array<std::size_t, (std::size_t{1} << maxPartitionBits) + 1>;

// One table serves the run: each case starts it empty, and only its storage
// is kept for the next case, unless it is large.
struct PairTable {
    // The run's secret part of every hash (see hashOfKey).
    std::uint64_t seed = 0;
    // While loading: the hashes of the case's pairs, repeats included. Once
    // sealed: every partition's region of cells, 0 for an empty cell.
    CellStorage cells;
    std::size_t loaded = 0;
    unsigned partitionBits = 0;
    // Where each partition's region begins; the entry after the last
    // partition's ends it.
    PartitionBounds regionStart;
    // Distinct pairs, and how many of them the output has named so far.
    std::size_t distinct = 0;
    std::size_t matched = 0;
    // A direct table's cells are its `loaded` hashes, whole and unsealed,
    // with no regions; bit i of `directMatched` is set once the output names
    // the pair of hash i, where a search stops at its first place. It counts
    // no distinct pairs; `matched` counts the first places marked.
    bool direct = false;
    std::uint32_t directMatched = 0;
    // A direct table's tags (directTagOf), place i's in byte i % 8 of word
    // i / 8 counted from the low end; 0 past the last place.
    std::uint64_t directTags[2] = {0, 0};
    // While a large table's region is built: its partition's hashes in the
    // order of their home cells, and the count of hashes at each home. Both
    // are sized for a partition of `scratchCapacity` pairs.
    std::unique_ptr<std::uint64_t[]> scratch;
    std::unique_ptr<std::uint32_t[]> homeCounts;
    std::size_t scratchCapacity = 0;
};

// A sealed cell: [occupied bit][matched bit][the hash's low 62 bits]. The
// hash's top two bits are the top of its partition number.
constexpr std::uint64_t occupiedBit = std::uint64_t{1} << 63;
constexpr std::uint64_t matchedBit = std::uint64_t{1} << 62;
constexpr std::uint64_t cellFlags = occupiedBit | matchedBit;

// A hash as its sealed cell holds it, unmatched.
constexpr std::uint64_t entryOf(std::uint64_t hash) { return (hash & ~cellFlags) | occupiedBit; }

// The hash a cell of a partition holds, its top two bits restored.
constexpr std::uint64_t hashOfEntry(std::uint64_t entry, std::uint64_t partition, unsigned partitionBits) {
    return (entry & ~cellFlags) | (partition >> (partitionBits - 2)) << 62;
}

// Where the search for a hash starts in a region of `size` cells. A region
// has fewer than 2^32 cells, so the hash's low half scales into it.
constexpr std::size_t homeOf(std::uint64_t hash, std::size_t size) {
    return static_cast<std::size_t>((hash & 0xFFFFFFFF) * size >> 32);
}

namespace detail {

constexpr std::uint64_t mixFirst = 0xff51afd7ed558ccdULL;
constexpr std::uint64_t mixSecond = 0xc4ceb9fe1a85ec53ULL;

// The multiplicative inverse of an odd number modulo 2^64, by Newton's
// iteration: each step doubles the number of correct low bits.
constexpr std::uint64_t inverseOf(std::uint64_t odd) {
    std::uint64_t inverse = odd;
    for (int step = 0; step < 5; ++step) inverse *= 2 - odd * inverse;
    return inverse;
}
static_assert(inverseOf(mixFirst) * mixFirst == 1 && inverseOf(mixSecond) * mixSecond == 1,
              "each mixing constant has its inverse");

}  // namespace detail

// A finaliser of the murmur kind over the pair's bits mixed with a seed.
// Every step is invertible, so distinct pairs never share a hash. The seed is
// drawn at random for each run: without it anyone could invert the mix and
// write a correct file whose pairs all start their search at the same cell,
// which would make every insert and probe walk one long cluster.
//
// The pair's bits are its halves as a PairKey holds them, smaller above
// larger, so that a key held whole in a register (as the reader returns it)
// is its bits as it stands, with no shifts to swap its halves.
constexpr std::uint64_t hashOfKey(PairKey key, std::uint64_t seed) {
    std::uint64_t bits = (std::uint64_t{static_cast<std::uint32_t>(key.smaller)} << 32 |
                          static_cast<std::uint32_t>(key.larger)) ^
                         seed;
    bits ^= bits >> 33;
    bits *= detail::mixFirst;
    bits ^= bits >> 33;
    bits *= detail::mixSecond;
    bits ^= bits >> 33;
    return bits;
}

constexpr PairKey keyOfHash(std::uint64_t bits, std::uint64_t seed) {
    bits ^= bits >> 33;
    bits *= detail::inverseOf(detail::mixSecond);
    bits ^= bits >> 33;
    bits *= detail::inverseOf(detail::mixFirst);
    bits ^= bits >> 33;
    bits ^= seed;
    return {static_cast<std::int32_t>(bits), static_cast<std::int32_t>(bits >> 32)};
}

// Starts a case: empties the table, and hands back storage kept from a
// large case.
void clearTable(PairTable& table);

// Enters a pair of the correct file. Throws std::bad_alloc when memory runs out.
inline void addExpected(PairTable& table, PairKey key) {
    if (table.loaded == table.cells.capacity) growCells(table.cells, table.cells.capacity * 2 + 64);
    table.cells.data[table.loaded++] = hashOfKey(key, table.seed);
}

// Ends loading: drops repeated pairs and builds the regions. The table is
// only probed and swept from here on. Throws std::bad_alloc when memory runs out.
void sealTable(PairTable& table);

// What a probe reads of a sealed table, copied out of it for the judging
// loop. Read through the table, each of these would be loaded again after
// every store to a cell, which the compiler cannot tell apart from them, and
// each load would lengthen the path from a pair to its prefetch.
struct SealedView {
    std::uint64_t* cells;
    const std::size_t* regionStart;
    std::uint64_t seed;
    unsigned partitionBits;
};

inline SealedView viewOf(PairTable& table) {
    return {table.cells.data, table.regionStart.data(), table.seed, table.partitionBits};
}

// Where the search for a pair starts, and the cell that holds it once matched
// flags are set aside.
struct Probe {
    std::size_t cell;
    std::uint64_t entry;
    std::uint32_t partition;
};

inline Probe probeFor(const SealedView& view, PairKey key) {
    const std::uint64_t hash = hashOfKey(key, view.seed);
    const auto partition = static_cast<std::uint32_t>(hash >> (64 - view.partitionBits));
    const std::size_t begin = view.regionStart[partition];
    return {begin + homeOf(hash, view.regionStart[partition + 1] - begin), entryOf(hash), partition};
}

// The pair a probe is for, given back by its hash: the entry holds the
// hash's low bits and the partition its top ones.
inline PairKey keyOfProbe(const SealedView& view, Probe probe) {
    return keyOfHash(hashOfEntry(probe.entry, probe.partition, view.partitionBits), view.seed);
}

// The bytes a sealed table's cells span.
inline std::size_t tableBytes(const PairTable& table) {
    const std::size_t cells = table.direct ? table.loaded : table.regionStart[std::size_t{1} << table.partitionBits];
    return cells * sizeof(std::uint64_t);
}

// What a search of a direct table reads, copied out of it for the judging
// loop, as SealedView is.
struct DirectView {
    const std::uint64_t* hashes;
    std::uint64_t tags[2];
    std::size_t count;
};

inline DirectView directViewOf(const PairTable& table) {
    return {table.cells.data, {table.directTags[0], table.directTags[1]}, table.loaded};
}

static_assert(directPairs == 16, "a direct table's tags fill two words, its marks the bits of one");

// The tag of a hash in a direct table: its top byte.
constexpr std::uint64_t directTagOf(std::uint64_t hash) { return hash >> 56; }

// Of a word of eight tags, the places whose tag may be `tag`, as eight bits:
// every place that holds it, and maybe places above one that does (the
// subtraction's borrow), which the search tells apart by the whole hash.
constexpr std::uint32_t tagPlaces(std::uint64_t tags, std::uint64_t tag) {
    constexpr std::uint64_t lows = 0x0101010101010101ULL;
    const std::uint64_t differs = tags ^ (tag * lows);
    const std::uint64_t zeroes = (differs - lows) & ~differs & (lows << 7);
    // Bit 8k + 7 to bit k: the products' bits never meet, so nothing carries.
    return static_cast<std::uint32_t>(((zeroes >> 7) * 0x0102040810204080ULL) >> 56);
}

// Marks the first place of `hash` in a direct table's `matchedMarks`, adding
// one to `matched` when it was not named before; false when the case lacks
// it. The tags give the places to compare, lowest first, with no branch on
// where the hash lies; places past the last are never compared.
inline bool matchDirect(const DirectView& view, std::uint64_t hash, std::uint32_t& matchedMarks, std::size_t& matched) {
    const std::uint64_t tag = directTagOf(hash);
    std::uint32_t places = tagPlaces(view.tags[0], tag) | tagPlaces(view.tags[1], tag) << 8;
    places &= (std::uint32_t{1} << view.count) - 1;
    while (places != 0) {
        const unsigned place = countTrailingZeros(places);
        if (view.hashes[place] == hash) {
            const std::uint32_t mark = std::uint32_t{1} << place;
            matched += (matchedMarks & mark) == 0;
            matchedMarks |= mark;
            return true;
        }
        places &= places - 1;
    }
    return false;
}

// Hints that the probe will come soon, so that its cache miss overlaps
// others. A pair sits up to a few cells past its home, often on the next
// cache line, so that line is fetched too; sealed cells have this many to
// spare past the last region.
constexpr std::size_t prefetchReach = 4;

inline void prefetchProbe(const SealedView& view, Probe probe) {
    prefetchForWrite(view.cells + probe.cell);
    prefetchForWrite(view.cells + probe.cell + prefetchReach);
}

// Walks a region from `cell` to the cell holding `entry`, or to the empty
// cell that ends the cluster when the region lacks it.
struct CellSearch {
    std::size_t cell;
    bool found;
};

inline CellSearch findCell(const std::uint64_t* cells, std::size_t begin, std::size_t end, std::size_t cell,
                           std::uint64_t entry) {
    for (;;) {
        const std::uint64_t content = cells[cell];
        if ((content & ~matchedBit) == entry) return {cell, true};
        if (content == 0) return {cell, false};
        if (++cell == end) cell = begin;
    }
}

// Marks the pair as named by the output, adding one to `matched` when it
// was not named before; false when the case lacks it. Most probes end at
// their home cell, so the region's bounds are only read for the wrap once
// the search goes on past it.
inline bool matchPair(const SealedView& view, Probe probe, std::size_t& matched) {
    std::uint64_t* const cells = view.cells;
    std::size_t cell = probe.cell;
    for (;;) {
        const std::uint64_t content = cells[cell];
        if ((content & ~matchedBit) == probe.entry) {
            matched += (content & matchedBit) == 0;
            cells[cell] = content | matchedBit;
            return true;
        }
        if (content == 0) return false;
        if (++cell == view.regionStart[probe.partition + 1]) cell = view.regionStart[probe.partition];
    }
}

// A pair as a number whose unsigned order is the pairs' key order: the sign
// bit of each field flipped, larger above smaller.
constexpr std::uint64_t orderCodeOf(PairKey key) {
    return std::uint64_t{static_cast<std::uint32_t>(key.larger) ^ 0x80000000u} << 32 |
           (static_cast<std::uint32_t>(key.smaller) ^ 0x80000000u);
}

constexpr PairKey keyOfOrderCode(std::uint64_t code) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(code >> 32) ^ 0x80000000u),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(code) ^ 0x80000000u)};
}

// The order codes of the unmatched pairs, ascending, held in the table's own
// cells.
struct OrderCodes {
    const std::uint64_t* first;
    std::size_t count;

    const std::uint64_t* begin() const { return first; }
    const std::uint64_t* end() const { return first + count; }
    std::size_t size() const { return count; }
};

// Takes the table apart: it is the last use of a case's table.
OrderCodes takeUnmatched(PairTable& table);

}  // namespace talvek

// ---- src/judging/caseJudging.hpp ----
// Loading a case of the correct file and judging the output's case against it.

#include <cstdint>
#include <string>

namespace talvek {

enum class LoadStatus { loaded, invalidToken };

struct LoadResult {
    LoadStatus status = LoadStatus::loaded;
    // For invalidToken: the offending token, kept whole up to the display
    // limit plus one byte so its display can tell it was cut.
    std::string badToken;
};

// Reads the case's `lineCount` lines from the correct file into the table.
// It stops at a read error, which the reader's failed state shows. Throws
// std::bad_alloc when memory runs out.
LoadResult loadCorrectCase(InputReader& correct, std::int32_t lineCount, PairTable& table, LineBuffer& buffer);

// Judges the output's `outputLineCount` lines against the table, printing
// each finding as it is made; returns the case's incorrect count. It stops
// at a read error, which the reader's failed state shows, without the sweep:
// the pairs still to come could have been named.
std::int64_t judgeOutputCase(InputReader& output, std::int32_t correctLineCount, std::int32_t outputLineCount,
                             PairTable& table, LineBuffer& buffer, FindingSink& findings);

}  // namespace talvek

// ---- src/input/pairInputInline.hpp ----
// The inline part of pair-list reading: scanLinePairs and what it does for
// every block and every token, the masks of blanks and the fast form of a
// token. They run once a token or more, so a call costs a measurable share
// of them: the fast form alone, kept out of line, made the benchmark's case
// of 2,000,000 pairs about 6% slower. The general reader, for the tokens the
// fast form leaves, is out of line in pairInput.cpp. Included by the files
// that scan lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// ---- src/judging/lineOrder.hpp ----
// The line order rule: within one output line no pair may go down, in
// either component, against the pair just before it.

namespace talvek {

struct LineOrderCheck {
    // The pair just before on the line; each line starts again from 0-0.
    PairKey previous{0, 0};

    void startLine() { previous = {0, 0}; }

    // True when the pair breaks the rule against `previous`. The caller then
    // makes it the previous one, whether or not it did, once the finding
    // that shows both has been made.
    bool goesDown(PairKey key) const { return key.larger < previous.larger || key.smaller < previous.smaller; }
};

}  // namespace talvek

// ---- src/adapters/adapterOutput.hpp ----
// What the adapters need around a run: the report
// sinks they use, and the writing of messages and feedback files.

#include <cstddef>
#include <cstdint>
#include <string>

namespace talvek {

// A report writer that drops the report: for adapters that need only the
// run's result.
bool discardReport(void* context, const char* data, std::size_t size);

// The report held to a byte limit: once it would pass the limit, it keeps
// the whole lines that fit in half the room left by one closing line, and
// from then on the latest bytes, of which the whole lines that fit in the
// other half end it. So the end of the report, where the verdict of its
// last case stands, is always kept. Its writer never fails, so the run
// always judges to the end, and it holds at most about twice the limit.
struct CappedReport {
    std::size_t limit = 0;  // at least closingLineRoom + 2
    // The whole report until it passes the limit; its first lines after.
    std::string kept;
    bool cut = false;
    // After the cut: the latest bytes of the report, from where its front
    // was last dropped, and the line ends dropped with that front.
    std::string tail;
    bool tailAtLineStart = true;
    std::int64_t droppedLineEnds = 0;
};

// Room for the closing line, whatever the count in it.
constexpr std::size_t closingLineRoom = 64;

bool appendCapped(void* context, const char* data, std::size_t size);

// The kept report and, when lines were left out, the closing line
// "... N further report lines left out" between its first and last lines.
std::string cappedText(const CappedReport& report);

// `directory` and `name` joined with one separator, whether or not the
// directory ends in a slash; an empty directory is the current one.
std::string joinPath(TextView directory, TextView name);

// Text as testlib writes it into an XML result: `&`, `<`, `>` and `"` as
// entities and each byte below 0x20 as '.'.
std::string xmlText(TextView text);

// Creates or truncates the file and writes `text`; false when any step fails.
bool writeFile(const std::string& path, TextView text);
// The same without allocating, for an ending where memory ran out.
bool writeFile(const char* path, TextView text);

}  // namespace talvek

// ---- src/adapters/adapterVerdict.hpp ----
// The verdict the judge-system adapters share, and the one-line messages
// they build from a run's result.

#include <cstddef>
#include <cstdint>
#include <string>

namespace talvek {

enum class Verdict {
    accepted,     // every case got a correct verdict, a correct file with no cases included
    wrongAnswer,  // a case got a wrong verdict, or the output ended before a case
    judgeError,   // the correct file is broken, or the run could not finish
};

Verdict adapterVerdict(const RunResult& result);

// The first case that did not get a correct verdict; caseNumber is 0 when
// there is none.
struct FirstFailure {
    std::int64_t caseNumber = 0;
    std::int64_t incorrect = 0;  // 0 when the output ended before the case
    bool prematureEnd = false;
};

FirstFailure firstFailure(const RunResult& result);

// The messages below are printable ASCII on one line, without a line end.

// "1 case" or "N cases": how many cases the correct file had.
std::string caseCountText(const RunResult& result);
// "case 2: 5 incorrects" or "case 3: premature end of output".
std::string failureText(const RunResult& result);
// "text after case 2, the last case": an accepting run whose output goes on;
// "text where the correct file has no case" when it had none.
std::string textAfterLastCaseText(const RunResult& result);
// The failure text with the run's first finding: "case 2 (5 incorrects):
// Incorrect output. 3-2 not in output." It shows an expected pair, so it is
// meant for judges and for judge systems that show checker messages.
std::string failureDetailText(const RunResult& result);
// Why a run ended in a judge error, naming the correct file.
std::string judgeErrorText(const RunResult& result, TextView correctPath);
std::string unopenableText(TextView correctPath);
// A correct file whose first text is not a count.
std::string noFirstCountText(TextView correctPath);

// A path made safe for a message, cut well before any message limit.
std::string printablePath(TextView path);

}  // namespace talvek

// ---- src/adapters/adapterRun.hpp ----
// The run every adapter makes, whatever its judge system: open the correct
// file, judge the output against it and map the result to a verdict, which
// for an accepting run also asks that nothing but blanks follow the last
// case in the output (the judge systems' own rule; talvekCheck never reads
// that far). An adapter's protocol reads its own arguments, calls
// checkForAdapter and reports the check; adapterMain runs it as the
// program's main, calling platform::prepareProcess() before anything else.

#include <string>

namespace talvek {

struct AdapterCheck {
    Verdict verdict = Verdict::judgeError;
    RunResult result;
    // False when the correct file could not be opened; nothing was judged.
    bool correctOpened = false;
    // False when the output file could not be opened; an empty output was
    // judged in its place. One that fails to be read is a judge error.
    bool outputOpened = false;
    // True when the run accepted every case but the output goes on past the
    // last one with text other than blanks, or has any such text where the
    // correct file has no case: the verdict is then a wrong answer, and the
    // report ends with the line that says so.
    bool textAfterLastCase = false;
    // True when the run ended for want of a count because the output had
    // ended there, rather than holding text where the count should stand.
    bool outputRanOut = false;
    // Why the verdict is a judge error, naming the correct file; printable.
    std::string judgeError;
};

// The bytes taken for blanks after the last case: the format's six, or
// testlib's four (space, tab, CR and LF), to which a vertical tab or a form
// feed is text.
enum class TrailingBlanks { format, testlib };

// How a judge system reads an output where its rules go past the format's.
struct OutputRules {
    // A UTF-8 byte order mark at the start of the output is skipped, as
    // testlib skips it, however the output's reads split it.
    bool skipsByteOrderMark = false;
    TrailingBlanks trailingBlanks = TrailingBlanks::format;
};

// Judges the output file at `outputPath`.
AdapterCheck checkForAdapter(const char* correctPath, const char* outputPath, ReportSink& report,
                             OutputRules rules = OutputRules{});
// Judges an output that is already open, such as standard input.
AdapterCheck checkForAdapter(const char* correctPath, InputReader& output, ReportSink& report);

// The verdict of a check that is not a judge error, on one line and naming
// no pair and no byte of the output, for hosts that show it to the
// contestant: "accepted: 2 cases", "case 2: 5 incorrects", "case 3:
// premature end of output" or "text after case 2, the last case".
std::string contestantText(const AdapterCheck& check);

// An adapter program's protocol (adapterPrograms.hpp). `judge` reads the
// program's arguments, checks and reports as the protocol says, and returns
// the exit status. Memory that runs out outside the run itself (while a
// message or a feedback file is made) ends it as a judge error too, with
// `judgeErrorStatus`: `reportOutOfMemory`, when given, reports it where the
// protocol wants it and returns true, and otherwise, or when it returns
// false, `outOfMemoryLine` goes to standard error. Both need no memory.
struct AdapterProgram {
    int (*judge)(int argc, char** argv);
    const char* outOfMemoryLine;
    int judgeErrorStatus;
    bool (*reportOutOfMemory)(int argc, char** argv);
};

// Runs an adapter's protocol as its main.
int adapterMain(const AdapterProgram& program, int argc, char** argv);

}  // namespace talvek

// ---- src/adapters/adapterPrograms.hpp ----
// The adapter programs' protocols, each in a file of its own under
// src/adapters/ and run by its program's main in src/:
//
//   validatorProtocol.cpp  talvekValidator  (the problem package format)
//   testlibProtocol.cpp    talvekTestlib    (testlib's convention)
//   cmsProtocol.cpp        talvekCms, and talvekTestlib built with CMS
//   oioioiProtocol.cpp     talvekOioioi     (SIO2 and OIOIOI)
//   hustojProtocol.cpp     talvekHustoj     (HUSTOJ)
//   lemonProtocol.cpp      talvekLemon      (Lemon, LemonLime's Lemon mode)
//   syzojProtocol.cpp      talvekSyzoj      (SYZOJ)
//
// A protocol keeps its arguments, files, streams and exit codes to itself
// and hands its program one entry, declared here, which main passes to
// adapterMain. The fuzz target drives the same entries in process, so a
// protocol must end by returning its status, never by exiting.
//
// Adding a protocol: write src/adapters/<name>Protocol.cpp defining its
// entry (see the others' last lines), declare the entry here, make the
// file a library of its own in CMakeLists.txt (a program's one-file source
// then holds only the protocols it links), add the program's few-line main
// as src/<program>.cpp with its add_executable, its line in
// single/generate.sh's list of programs, and its row in the fuzz target's
// table of protocols (fuzz/adapterFuzz.cpp).
//
// The build macros a host's compile command may define (testlib's EJUDGE,
// CONTESTER, DMOJ and *_EXIT_CODE, CMS's CMS and CMS_VERBOSE_FEEDBACK) are
// read where they matter: a protocol's own macros in its protocol file, the
// choice of protocol in the program's main. A one-file source is one
// translation unit, so a macro on the host's command line reaches both.

namespace talvek {

extern const AdapterProgram validatorProgram;
extern const AdapterProgram testlibProgram;
// CMS's stock texts, and CMS_VERBOSE_FEEDBACK's messages in their place.
extern const AdapterProgram cmsProgram;
extern const AdapterProgram cmsVerboseProgram;
extern const AdapterProgram oioioiProgram;
extern const AdapterProgram hustojProgram;
extern const AdapterProgram lemonProgram;
extern const AdapterProgram syzojProgram;

}  // namespace talvek

// ---- src/checkRun.cpp ----
#include <memory>
#include <new>

namespace talvek {

namespace {

// A read error is never taken for the end of an input: the run ends with a
// message, and the case it cut short gets no verdict.
bool endsOnReadError(const InputReader& correct, const InputReader& output, ReportSink& report, RunEnd& end) {
    if (correct.failed) {
        putUnreadableCorrectFile(report, correct.path ? correct.path : "");
        end = RunEnd::correctFileUnreadable;
        return true;
    }
    if (output.failed) {
        putUnreadableOutput(report);
        end = RunEnd::outputUnreadable;
        return true;
    }
    return false;
}

RunEnd runCases(InputReader& correct, InputReader& output, FindingSink& findings, std::uint64_t seed,
                RunResult& result) {
    ReportSink& report = findings.report;
    const auto buffer = uninitialized<LineBuffer>();
    const auto table = std::make_unique<PairTable>();
    table->seed = seed;
    CaseHeader header;
    RunEnd end = RunEnd::correctFileEnded;
    for (;;) {
        const auto correctLineCount = readCount(correct);
        if (!correctLineCount.present) {
            endsOnReadError(correct, output, report, end);
            return end;
        }
        ++result.casesBegun;
        putNextCaseHeader(report, header);

        clearTable(*table);
        const LoadResult load = loadCorrectCase(correct, correctLineCount.value, *table, *buffer);
        if (load.status == LoadStatus::invalidToken) {
            putInvalidCorrectFile(report, load.badToken);
            return RunEnd::invalidCorrectFile;
        }
        if (endsOnReadError(correct, output, report, end)) return end;

        const auto outputLineCount = readCount(output);
        if (endsOnReadError(correct, output, report, end)) return end;
        if (!outputLineCount.present) {
            putPrematureEnd(report);
            return RunEnd::prematureOutputEnd;
        }
        const std::int64_t incorrect =
            judgeOutputCase(output, correctLineCount.value, outputLineCount.value, *table, *buffer, findings);
        if (endsOnReadError(correct, output, report, end)) return end;
        if (report.failed) return RunEnd::reportFailed;
        ++result.casesJudged;
        putVerdict(report, incorrect);
        if (incorrect == 0) {
            ++result.casesCorrect;
        } else if (result.firstFailedCase == 0) {
            result.firstFailedCase = result.casesBegun;
            result.firstFailedIncorrect = incorrect;
        }
    }
}

// Ends the report: the out-of-memory message when memory ran out, then the
// last piece. A writer that runs out of memory itself gets one more try,
// with the message; true when memory ran out at any point.
bool finishReport(ReportSink& report, bool outOfMemory) {
    bool messagePut = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (outOfMemory && !messagePut) {
                putOutOfMemory(report);
                messagePut = true;
            }
            flush(report);
            return outOfMemory;
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    report.failed = true;
    return true;
}

}  // namespace

RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report, std::uint64_t seed) {
    RunResult result;
    FindingSink findings{report, {}};
    // Memory may run out anywhere: while a case is loaded or judged, or while
    // a writer keeps the report. The run then ends with a message of its
    // own, never with an exception.
    bool outOfMemory = false;
    try {
        result.end = runCases(correct, output, findings, seed, result);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (finishReport(report, outOfMemory)) {
        result.end = RunEnd::outOfMemory;
    } else if (report.failed) {
        result.end = RunEnd::reportFailed;
    }
    result.firstFinding = findings.first;
    return result;
}

RunResult runCheck(InputReader& correct, InputReader& output, ReportSink& report) {
    return runCheck(correct, output, report, platform::randomSeed());
}

}  // namespace talvek

// ---- src/input/pairInput.cpp ----
#include <algorithm>
#include <cstring>

namespace talvek {

namespace {

// The first line feed among `limit` bytes of the reader's block at `p`, or
// nullptr. Most lines are short, and their feed is found in the first 64
// bytes without a call and with one branch, whatever their length below
// that; the block's padding makes those bytes readable.
const char* findLineFeed(const char* p, std::size_t limit) {
#if defined(TALVEK_SSE2)
    static_assert(linePadding >= 64, "the line feed search reads 64 bytes at a time");
    // A bit for each line feed among the 64 bytes, byte 0 lowest.
    std::uint64_t feeds = 0;
    for (std::size_t step = 0; step < 4; ++step) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * step));
        const auto found =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        feeds |= std::uint64_t{found} << (16 * step);
    }
    if (limit < 64) feeds &= (std::uint64_t{1} << limit) - 1;
    if (feeds != 0) return p + countTrailingZeros(feeds);
    if (limit <= 64) return nullptr;
    return static_cast<const char*>(std::memchr(p + 64, '\n', limit - 64));
#else
    return static_cast<const char*>(std::memchr(p, '\n', limit));
#endif
}

bool hasByte(InputReader& reader) { return reader.next < reader.end || refill(reader); }

// Reads the next block in place of the last, behind the `kept` bytes at the
// block's start. At the end of the input or on a read error the reader is
// exhausted, and a read error also marks it failed.
void readBlock(InputReader& reader, std::size_t kept = 0) {
    char* const into = reader.block.get() + kept;
    const std::size_t room = reader.blockSize - kept;
    const platform::ReadResult got =
        reader.source ? reader.source(reader.context, into, room) : platform::readSome(reader.fd, into, room);
    // A scan may read the padding past the data, so it is set.
    std::memset(into + got.bytes, 0, linePadding);
    reader.next = reader.block.get();
    reader.end = into + got.bytes;
    if (got.status != platform::ReadStatus::data) reader.exhausted = true;
    if (got.status == platform::ReadStatus::error) reader.failed = true;
}

}  // namespace

InputReader fdInput(int fd, std::size_t blockSize) {
    InputReader reader;
    reader.fd = fd;
    reader.blockSize = blockSize;
    reader.block = uninitializedArray<char>(blockSize + linePadding);
    reader.next = reader.end = reader.block.get();
    return reader;
}

InputReader sourceInput(ReadSource source, void* context, std::size_t blockSize) {
    InputReader reader = fdInput(-1, blockSize);
    reader.source = source;
    reader.context = context;
    return reader;
}

InputReader memoryInput(TextView bytes) {
    InputReader reader;
    reader.block = uninitializedArray<char>(bytes.size() + linePadding);
    if (!bytes.empty()) std::memcpy(reader.block.get(), bytes.data(), bytes.size());
    std::memset(reader.block.get() + bytes.size(), 0, linePadding);
    reader.next = reader.block.get();
    reader.end = reader.next + bytes.size();
    return reader;
}

Maybe<InputReader> openOutputFile(const char* path) {
    const int fd = platform::openForReading(path);
    if (fd < 0) return {};
    Maybe<InputReader> opened{true, fdInput(fd)};
    opened.value.path = path;
    return opened;
}

Maybe<InputReader> openInputFile(const char* path) {
    Maybe<InputReader> opened = openOutputFile(path);
    if (!opened.present) return {};
    readBlock(opened.value);
    if (opened.value.failed) {
        platform::closeFile(opened.value.fd);
        return {};
    }
    return opened;
}

bool refill(InputReader& reader) {
    if (reader.exhausted) return false;
    if (reader.fd < 0 && !reader.source) {
        reader.exhausted = true;
        return false;
    }
    readBlock(reader);
    return !reader.exhausted;
}

namespace {

template <class IsSkipped>
bool skipWhile(InputReader& reader, IsSkipped isSkipped) {
    for (;;) {
        while (reader.next < reader.end && isSkipped(static_cast<unsigned char>(*reader.next))) {
            ++reader.next;
        }
        if (reader.next < reader.end) return true;
        if (!refill(reader)) return false;
    }
}

}  // namespace

bool skipBlanks(InputReader& reader) {
    return skipWhile(reader, [](unsigned char byte) { return isBlank(byte); });
}

bool skipBytes(InputReader& reader, bool (*isSkipped)(unsigned char)) { return skipWhile(reader, isSkipped); }

// A pipe hands out what its writer wrote so far, so the mark may come a
// byte at a time: the part that matches moves to the block's start and the
// next read lands behind it, until the mark is whole or the bytes differ.
void skipByteOrderMark(InputReader& reader) {
    static constexpr char mark[] = "\xEF\xBB\xBF";
    constexpr std::size_t size = sizeof mark - 1;
    if (!hasByte(reader)) return;
    for (;;) {
        const auto held = static_cast<std::size_t>(reader.end - reader.next);
        if (std::memcmp(reader.next, mark, std::min(held, size)) != 0) return;
        if (held >= size) {
            reader.next += size;
            return;
        }
        if (reader.exhausted || (reader.fd < 0 && !reader.source) || held >= reader.blockSize) return;
        std::memmove(reader.block.get(), reader.next, held);
        readBlock(reader, held);
    }
}

bool inputEnded(const InputReader& reader) { return reader.exhausted && reader.next == reader.end; }

namespace {

// The integers of both the count and a token are read by readInteger from a
// source of bytes: the reader itself, which reads on across its blocks, or
// the bytes of a line. A source has `next`, its next byte, and peekByte.
constexpr int noByte = -1;

int peekByte(InputReader& reader) { return hasByte(reader) ? static_cast<unsigned char>(*reader.next) : noByte; }

struct ByteSpan {
    const char* next;
    const char* end;
};

int peekByte(ByteSpan& bytes) { return bytes.next < bytes.end ? static_cast<unsigned char>(*bytes.next) : noByte; }

// Past this magnitude every integer is out of range, so the magnitude stops
// growing there, and a run of any number of digits can never overflow.
constexpr std::uint64_t magnitudeCap = std::uint64_t{1} << 32;

// An optionally signed decimal integer at the source's next byte, which
// moves past its digits; false when there is none, or when it lies outside
// the 32-bit signed range. Inlined into its callers, where a span of a
// line's bytes is a local that lives in registers: out of line, each byte
// read through a char pointer could alias the span's own pointer, which is
// then stored and loaded again for every digit.
template <class Bytes>
[[gnu::always_inline]] inline bool readInteger(Bytes& bytes, std::int32_t& value) {
    int byte = peekByte(bytes);
    bool negative = false;
    if (byte == '+' || byte == '-') {
        negative = byte == '-';
        ++bytes.next;
        byte = peekByte(bytes);
    }
    if (!isDigit(byte)) return false;
    std::uint64_t magnitude = 0;
    for (; isDigit(byte); byte = peekByte(bytes)) {
        magnitude = std::min(magnitude * 10 + static_cast<unsigned>(byte - '0'), magnitudeCap);
        ++bytes.next;
    }
    if (magnitude > (std::uint64_t{1} << 31) - (negative ? 0 : 1)) return false;
    value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                               : static_cast<std::int64_t>(magnitude));
    return true;
}

// A count read a byte at a time, asking for more input wherever it runs on.
// Kept out of line, so that the common count's path saves no registers.
[[gnu::noinline]] Maybe<std::int32_t> readCountByteByByte(InputReader& reader) {
    Maybe<std::int32_t> count;
    if (!skipBlanks(reader) || !readInteger(reader, count.value)) return {};
    skipBlanks(reader);
    count.present = true;
    return count;
}

}  // namespace

Maybe<std::int32_t> readCount(InputReader& reader) {
    using detail::digitBits;
    using detail::digitsValue;
    using detail::loadWord;
    // Nearly every count is a few digits at the start of a line, then its
    // line feed, then the next line's first byte: read at once, the way a
    // pair's numbers are. Once a block is read, its padding may be read too,
    // and holds no digits or blanks. Every other count is read byte by byte.
    const char* const p = reader.next;
    if (p < reader.end) {
        const std::uint64_t word = loadWord(p);
        const unsigned bits = digitBits(word);
        if (bits != 0 && bits != 64) {
            const char* const after = p + bits / 8;
            if (isBlank(static_cast<unsigned char>(*after)) && after + 1 < reader.end &&
                !isBlank(static_cast<unsigned char>(after[1]))) {
                reader.next = after + 1;
                return {true, static_cast<std::int32_t>(digitsValue(word, bits))};
            }
        }
    }
    return readCountByteByByte(reader);
}

bool readLine(InputReader& reader, LineBuffer& buffer, TextView& line) {
    if (!hasByte(reader)) {
        line = {};
        return false;
    }
    const auto available = static_cast<std::size_t>(reader.end - reader.next);
    const std::size_t limit = std::min(available, maxLineBytes);
    if (const char* feed = findLineFeed(reader.next, limit)) {
        const auto length = static_cast<std::size_t>(feed - reader.next) + 1;
        line = TextView(reader.next, length);
        reader.next += length;
        return true;
    }
    if (available >= maxLineBytes) {
        line = TextView(reader.next, maxLineBytes);
        reader.next += maxLineBytes;
        return true;
    }
    // The line runs past this block: gather it in the line buffer.
    std::size_t used = available;
    std::memcpy(buffer.bytes.data(), reader.next, available);
    reader.next = reader.end;
    while (used < maxLineBytes && refill(reader)) {
        std::size_t take = std::min(static_cast<std::size_t>(reader.end - reader.next), maxLineBytes - used);
        const void* feed = std::memchr(reader.next, '\n', take);
        if (feed) take = static_cast<std::size_t>(static_cast<const char*>(feed) - reader.next) + 1;
        std::memcpy(buffer.bytes.data() + used, reader.next, take);
        reader.next += take;
        used += take;
        if (feed) break;
    }
    // The padding after the line is set, as a scan reads it.
    std::memset(buffer.bytes.data() + used, 0, linePadding);
    line = TextView(buffer.bytes.data(), used);
    return true;
}

detail::TokenRead detail::readToken(TextView rest) {
    ByteSpan bytes{rest.data(), rest.data() + rest.size()};
    TokenRead read{};
    if (readInteger(bytes, read.pair.first) && peekByte(bytes) == '-') {
        ++bytes.next;
        while (bytes.next < bytes.end && isBlank(static_cast<unsigned char>(*bytes.next))) ++bytes.next;
        read.isPair = readInteger(bytes, read.pair.second);
    }
    if (!read.isPair) {
        const auto blank = std::find_if(rest.begin(), rest.end(), [](char byte) { return isBlank(static_cast<unsigned char>(byte)); });
        read.length = static_cast<std::uint32_t>(blank - rest.begin());
    }
    return read;
}

}  // namespace talvek

// ---- src/judging/caseJudging.cpp ----
namespace talvek {

LoadResult loadCorrectCase(InputReader& correct, std::int32_t lineCount, PairTable& table, LineBuffer& buffer) {
    LoadResult result;
    TextView line;
    for (std::int32_t i = 0; i < lineCount; ++i) {
        // Lines missing at the end of the input hold no pairs; a line cut
        // short by a read error is not scanned.
        if (!readLine(correct, buffer, line) || correct.failed) break;
        bool invalid = false;
        scanLinePairs(
            line, [&](PairKey key) { if (!invalid) addExpected(table, key); },
            [&](TextView token) {
                if (invalid) return;
                invalid = true;
                const TextView shown = token.substr(0, tokenDisplayBytes + 1);
                result.badToken.assign(shown.data(), shown.size());
            });
        if (invalid) {
            result.status = LoadStatus::invalidToken;
            return result;
        }
    }
    if (!correct.failed) sealTable(table);
    return result;
}

namespace {

// The output's pairs pass through a short pipeline: a pair's cell is
// prefetched when it is read and the pair is judged `judgeLag` pairs later,
// so that the table's cache misses overlap instead of following one another.
// Pairs are judged strictly in reading order. A table that fits in the
// core's cache has no misses to hide, and its pairs are judged at once.
// Measured on bench shape 1 (one case of 2,000,000 pairs): 140 ms, against
// 240 ms with every pair judged at once.
constexpr std::size_t judgeLag = 32;
constexpr std::size_t pipelineFromBytes = std::size_t{256} << 10;

// A pair on its way through the pipeline: its probe, and whether it went
// down against the pair before it, which was checked as it was read. The
// pair itself is not kept, as its probe gives it back (keyOfProbe) for the
// rare finding that shows it.
struct PendingPair {
    Probe probe;
    bool wentDown;
};

// Reports every pair of the case the output never named, in key order.
// It is the last use of the table, which it takes apart.
std::int64_t sweepUnmatched(PairTable& table, FindingSink& findings) {
    const auto unmatched = takeUnmatched(table);
    for (const std::uint64_t code : unmatched) putFindingNotInOutput(findings, keyOfOrderCode(code));
    return static_cast<std::int64_t>(unmatched.size());
}

// How a case's table is searched: a direct table at the places its tags give, a
// small table's probe at once, a large one's through the pipeline.
enum class Search { direct, probed, pipelined };

// Judges the output's lines, the pairs of a pipelined table `judgeLag` pairs
// after they are read and every other table's at once. Each search is a loop
// of its own, with no more state than it needs, held in locals rather than
// in a struct, so that the compiler keeps it in registers across the scan's
// inlined loop.
struct LinesJudged {
    std::int64_t incorrect;
    // The pairs of the table that the lines named for the first time.
    std::size_t matched;
    // A direct table's marks of the pairs named.
    std::uint32_t directMatched;
    bool reportFailed;
};

template <Search search>
LinesJudged judgeLines(InputReader& output, std::int32_t outputLineCount, const SealedView view,
                       const DirectView direct, LineBuffer& buffer, FindingSink& findings) {
    constexpr bool pipelined = search == Search::pipelined;
    std::int64_t incorrect = 0;
    std::size_t matched = 0;
    std::uint32_t directMatched = 0;
    LineOrderCheck order{};
    // The ring holds the last `judgeLag` pairs read, the oldest at
    // ring[pushed % judgeLag] once it is full; a drain empties it. It is
    // left unset, as is the pair that each pair which went down went down
    // against: a slot is read only after it is written, and clearing them
    // would cost more than a small case's whole judging.
    PendingPair ring[pipelined ? judgeLag : 1];
    PairKey wentDownFrom[pipelined ? judgeLag : 1];
    std::size_t pushed = 0;

    const auto judgeSlot = [&](std::size_t slot) {
        const PendingPair& pending = ring[slot];
        if (pending.wentDown) {
            putFindingOrder(findings, keyOfProbe(view, pending.probe), wentDownFrom[slot]);
            ++incorrect;
        }
        if (!matchPair(view, pending.probe, matched)) {
            putFindingNotInInput(findings, keyOfProbe(view, pending.probe));
            ++incorrect;
        }
    };
    // Judges the pairs still in the ring, the oldest first.
    const auto drain = [&] {
        if (!pipelined) return;
        for (std::size_t i = pushed < judgeLag ? 0 : pushed - judgeLag; i < pushed; ++i) judgeSlot(i % judgeLag);
        pushed = 0;
    };
    // In the pipeline the pair is dead once it is hashed, and the previous
    // pair takes its place before that: a pair that outlived its hash would
    // be kept on the stack in halves, and a half loaded back in a whole word
    // stalls. Judged at once, the pair is kept for its finding, as giving it
    // back from its probe would cost a hostile output's every finding more.
    const auto addPair = [&](PairKey key) {
        if (pipelined) {
            // The oldest pair's slot is judged before this pair takes it.
            const std::size_t slot = pushed % judgeLag;
            if (pushed >= judgeLag) judgeSlot(slot);
            const bool wentDown = order.goesDown(key);
            if (wentDown) wentDownFrom[slot] = order.previous;
            order.previous = key;
            const Probe probe = probeFor(view, key);
            prefetchProbe(view, probe);
            ring[slot] = {probe, wentDown};
            ++pushed;
        } else {
            if (order.goesDown(key)) {
                putFindingOrder(findings, key, order.previous);
                ++incorrect;
            }
            order.previous = key;
            bool found;
            if (search == Search::direct) {
                found = matchDirect(direct, hashOfKey(key, view.seed), directMatched, matched);
            } else {
                found = matchPair(view, probeFor(view, key), matched);
            }
            if (!found) {
                putFindingNotInInput(findings, key);
                ++incorrect;
            }
        }
    };
    // A bad token is reported at its place in reading order, so every pair
    // before it is judged first.
    const auto addBadToken = [&](TextView token) {
        drain();
        putFindingNotAPair(findings, token);
        ++incorrect;
    };

    TextView line;
    for (std::int32_t i = 0; i < outputLineCount; ++i) {
        // Past the end of the input every announced line is empty; a line
        // cut short by a read error is not judged.
        if (!readLine(output, buffer, line) || output.failed) break;
        order.startLine();
        scanLinePairs(line, addPair, addBadToken);
        // A reader of the report that went away needs no more findings.
        if (findings.report.failed) return {incorrect, matched, directMatched, true};
    }
    drain();
    return {incorrect, matched, directMatched, false};
}

}  // namespace

std::int64_t judgeOutputCase(InputReader& output, std::int32_t correctLineCount, std::int32_t outputLineCount,
                             PairTable& table, LineBuffer& buffer, FindingSink& findings) {
    std::int64_t incorrect = 0;
    if (correctLineCount != outputLineCount) {
        putFindingLineCount(findings, correctLineCount, outputLineCount);
        ++incorrect;
    }
    const SealedView view = viewOf(table);
    const DirectView direct = directViewOf(table);
    const LinesJudged judged =
        table.direct ? judgeLines<Search::direct>(output, outputLineCount, view, direct, buffer, findings)
        : tableBytes(table) >= pipelineFromBytes
            ? judgeLines<Search::pipelined>(output, outputLineCount, view, direct, buffer, findings)
            : judgeLines<Search::probed>(output, outputLineCount, view, direct, buffer, findings);
    incorrect += judged.incorrect;
    if (judged.reportFailed || output.failed) return incorrect;
    table.matched += judged.matched;
    table.directMatched |= judged.directMatched;
    return incorrect + sweepUnmatched(table, findings);
}

}  // namespace talvek

// ---- src/judging/pairTable.cpp ----
#include <algorithm>
#include <cstring>
#include <new>

namespace talvek {

namespace {

constexpr std::size_t cellBytes = sizeof(std::uint64_t);

bool isMapped(std::size_t capacity) { return capacity * cellBytes >= mappedArrayBytes; }

// Storage of this many cells is handed back when the next case starts.
bool isLarge(std::size_t capacity) { return capacity * cellBytes >= largeArrayBytes; }

void freeCells(std::uint64_t* data, std::size_t capacity) {
    if (isMapped(capacity)) {
        platform::unmapMemory(data, capacity * cellBytes);
    } else {
        ::operator delete(data);
    }
}

// A partition aims at a few thousand pairs, so that its region fits in the
// core's cache while it is built, up to 1,024 partitions, the most that one
// radix pass sorts into at full speed; there are at least four partitions,
// so that a hash's top two bits are always known from its partition.
unsigned partitionBitsFor(std::size_t count) {
    return std::min(std::max(static_cast<unsigned>(bitWidth(count >> 12)), 2u), maxPartitionBits);
}

// The cells of a region of this many pairs: at most two thirds full, which
// keeps linear probes short, and never full, which ends every probe.
std::size_t regionCells(std::size_t pairs) { return pairs + pairs / 2 + 1; }

// Up to this many pairs, a table is built without counting its partitions:
// each region is sized for all of them. Measured on bench shape 2 (100,000
// small cases), this path makes the run 14% faster than the partitioned
// build.
constexpr std::size_t tinyPairs = 64;

// Sizes the scratch for building the region of a partition of `pairs`: the
// hashes, and a count for each of the region's cells and one past them.
void reserveScratch(PairTable& table, std::size_t pairs) {
    if (pairs <= table.scratchCapacity) return;
    table.scratch = uninitializedArray<std::uint64_t>(pairs);
    table.homeCounts = uninitializedArray<std::uint32_t>(regionCells(pairs) + 1);
    table.scratchCapacity = pairs;
}

// Enters a hash into its partition's region; true when the region lacked it.
bool enterHash(std::uint64_t* region, std::size_t size, std::uint64_t hash) {
    const std::uint64_t entry = entryOf(hash);
    const CellSearch search = findCell(region, 0, size, homeOf(hash, size), entry);
    if (!search.found) region[search.cell] = entry;
    return !search.found;
}

// Sorts the hashes into their partitions in place, a partition at a time. A
// cycle takes the hash from a free place of the partition and moves hashes
// along, each swapped into the next free place of its own partition, until
// it holds one of the partition's, which fills the place it started from.
// Each step waits on the load before it, so several cycles are followed at
// once, each from a place of its own, and their loads overlap: at 20,000,000
// pairs 32 cycles take half the time of eight. All of them start from the
// same partition.
//
// Invariant: while partition p is sorted, every place of the partitions
// before it holds one of their hashes, and for each later partition q the
// places [start[q], next[q]) hold q's hashes. A hash held by a cycle
// therefore belongs to p or later, and the free places [next[q], start[q+1])
// are as many as q's hashes still elsewhere, so a hash of q held by a cycle
// always finds one. Each swap puts a hash in its final place, so the sort
// ends after at most one swap per hash.
void sortIntoPartitions(std::uint64_t* cells, const PartitionBounds& start, PartitionBounds& next, std::size_t partitions,
                        unsigned shift) {
    struct Cycle {
        std::uint64_t held;
        std::size_t place;
    };
    constexpr std::size_t cycleCount = 32;
    std::array<Cycle, cycleCount> cycles;
    for (std::size_t p = 0; p < partitions; ++p) {
        std::size_t running = 0;
        for (;;) {
            while (running < cycleCount && next[p] < start[p + 1]) {
                cycles[running++] = {cells[next[p]], next[p]};
                ++next[p];
            }
            if (running == 0) break;
            for (std::size_t c = 0; c < running;) {
                Cycle& cycle = cycles[c];
                const std::size_t q = cycle.held >> shift;
                TALVEK_INVARIANT(q >= p && q < partitions);
                if (q != p) {
                    TALVEK_INVARIANT(next[q] < start[q + 1]);
                    std::swap(cycle.held, cells[next[q]++]);
                    ++c;
                    continue;
                }
                cells[cycle.place] = cycle.held;
                cycle = cycles[--running];
            }
        }
        if (checksInvariants) {
            for (std::size_t place = start[p]; place < start[p + 1]; ++place) {
                TALVEK_INVARIANT(cells[place] >> shift == p);
            }
        }
    }
}

// A pair's repeats share its home, so a hash is searched for among the cells
// already placed for its home. With a seeded hash a home has a few hashes at
// most, but a correct file may repeat pairs: once a home has this many cells
// placed, the rest of its hashes are sorted, so that a later repeat is either
// among these first cells or the cell placed just before it. No home then
// costs more than its sort.
constexpr std::size_t searchedCellsMost = 8;

// Out of line, so that the rare sort costs the build's loop no registers.
[[gnu::noinline]] void sortHashes(std::uint64_t* first, std::uint64_t* last) {
    if (!std::is_sorted(first, last)) std::sort(first, last);
}

// Builds a region from its partition's hashes, which may lie inside it.
// The hashes are first sorted by their home cell (a counting sort into the
// scratch), after which each one's cell is the later of its home and the
// cell after the last one placed: a linear probe's layout, found without
// searching. The few that would run past the region's end wrap round to its
// start and are entered by searching. Returns the distinct hashes entered.
//
// Invariant of the placing loop, for the hash of `home` at hand: the region
// is empty from `free` on, and every cell of [home, free) is occupied, so
// that a probe from `home` passes every cell placed for it before an empty
// one; the cells placed for this home are [runStart, free); once
// `restSorted`, the home's hashes from the one at hand on are sorted, so a
// repeat is either among the first searched cells or the last cell placed.
// The wrap fallback starts when a cell would fall past the end; the region
// has more cells than hashes, so its searches always end at an empty cell.
std::size_t buildRegion(PairTable& table, const std::uint64_t* hashes, std::size_t pairs, std::uint64_t* region,
                        std::size_t size) {
    std::uint32_t* const counts = table.homeCounts.get();
    std::uint64_t* const sorted = table.scratch.get();
    TALVEK_INVARIANT(pairs < size && pairs <= table.scratchCapacity);
    std::fill_n(counts, size + 1, 0);
    for (std::size_t i = 0; i < pairs; ++i) ++counts[homeOf(hashes[i], size) + 1];
    for (std::size_t cell = 0; cell < size; ++cell) counts[cell + 1] += counts[cell];
    // Each home's count becomes the end of its hashes in `sorted`.
    for (std::size_t i = 0; i < pairs; ++i) sorted[counts[homeOf(hashes[i], size)]++] = hashes[i];

    std::fill_n(region, size, 0);
    std::size_t distinct = 0;
    std::size_t free = 0;
    std::size_t homeCell = size;
    std::size_t runStart = 0;
    bool restSorted = false;
    std::size_t i = 0;
    for (; i < pairs; ++i) {
        const std::size_t home = homeOf(sorted[i], size);
        TALVEK_INVARIANT(i == 0 || homeOf(sorted[i - 1], size) <= home);
        std::uint64_t entry = entryOf(sorted[i]);
        if (home != homeCell) {
            homeCell = home;
            runStart = std::max(home, free);
            restSorted = false;
        } else {
            if (!restSorted && free - runStart == searchedCellsMost) {
                restSorted = true;
                sortHashes(sorted + i, sorted + counts[home]);
                entry = entryOf(sorted[i]);
            }
            std::uint64_t* const searchedEnd = region + std::min(free, runStart + searchedCellsMost);
            if (std::find(region + runStart, searchedEnd, entry) != searchedEnd) continue;
            if (restSorted && entry == region[free - 1]) continue;
        }
        const std::size_t cell = std::max(home, free);
        if (cell == size) break;
        TALVEK_INVARIANT(runStart <= cell && region[cell] == 0);
        TALVEK_INVARIANT(std::find(region + home, region + cell, std::uint64_t{0}) == region + cell);
        region[cell] = entry;
        free = cell + 1;
        ++distinct;
    }
    for (; i < pairs; ++i) distinct += enterHash(region, size, sorted[i]);
    if (checksInvariants) {
        // Every hash is found by a probe from its home, and each one once.
        for (std::size_t k = 0; k < pairs; ++k) {
            TALVEK_INVARIANT(findCell(region, 0, size, homeOf(sorted[k], size), entryOf(sorted[k])).found);
        }
        std::sort(sorted, sorted + pairs);
        TALVEK_INVARIANT(static_cast<std::size_t>(std::unique(sorted, sorted + pairs) - sorted) == distinct);
    }
    return distinct;
}

}  // namespace

CellStorage::~CellStorage() {
    if (data) freeCells(data, capacity);
}

void growCells(CellStorage& storage, std::size_t capacity) {
    if (capacity <= storage.capacity) return;
    if (capacity > SIZE_MAX / cellBytes) throw std::bad_alloc();
    const std::size_t bytes = capacity * cellBytes;
    void* grown;
    if (!isMapped(capacity)) {
        grown = ::operator new(bytes);
        if (storage.data) std::memcpy(grown, storage.data, storage.capacity * cellBytes);
    } else if (isMapped(storage.capacity)) {
        grown = platform::remapMemory(storage.data, storage.capacity * cellBytes, bytes);
        if (grown == nullptr) throw std::bad_alloc();
    } else {
        grown = platform::mapMemory(bytes);
        if (grown == nullptr) throw std::bad_alloc();
        if (storage.data) std::memcpy(grown, storage.data, storage.capacity * cellBytes);
    }
    // A remapped mapping has taken the old cells with it.
    if (storage.data && !isMapped(storage.capacity)) freeCells(storage.data, storage.capacity);
    storage.data = static_cast<std::uint64_t*>(grown);
    storage.capacity = capacity;
}

void clearTable(PairTable& table) {
    if (isLarge(table.cells.capacity)) {
        freeCells(table.cells.data, table.cells.capacity);
        table.cells.data = nullptr;
        table.cells.capacity = 0;
    }
    if (isLarge(table.scratchCapacity)) {
        table.scratch.reset();
        table.scratchCapacity = 0;
        table.homeCounts.reset();
    }
    table.loaded = 0;
    table.distinct = 0;
    table.matched = 0;
    table.direct = false;
    table.directMatched = 0;
}

void sealTable(PairTable& table) {
    const std::size_t count = table.loaded;
    // Region sizes must stay below 2^32 cells for the probe's scaling.
    if (count >= std::size_t{1} << 31) throw std::bad_alloc();
    const unsigned bits = partitionBitsFor(count);
    const unsigned shift = 64 - bits;
    const std::size_t partitions = std::size_t{1} << bits;
    table.partitionBits = bits;
    std::uint64_t* cells = table.cells.data;

    // A direct table is its hashes as loaded, repeats included, so that
    // sealing it costs nothing (see Direct tables).
    if (count <= directPairs) {
        std::uint64_t tags[2] = {0, 0};
        for (std::size_t i = 0; i < count; ++i) tags[i / 8] |= directTagOf(cells[i]) << (i % 8 * 8);
        table.directTags[0] = tags[0];
        table.directTags[1] = tags[1];
        table.direct = true;
        return;
    }

    // A tiny table is built all at once, in any order, as all of it stays in
    // cache, and its regions lie past its hashes, which then need no copy.
    if (count <= tinyPairs) {
        const std::size_t size = regionCells(count);
        for (std::size_t p = 0; p <= partitions; ++p) table.regionStart[p] = count + p * size;
        growCells(table.cells, count + partitions * size + prefetchReach);
        cells = table.cells.data;
        std::fill_n(cells + count, partitions * size, 0);
        std::size_t distinct = 0;
        for (std::size_t i = 0; i < count; ++i) {
            distinct += enterHash(cells + table.regionStart[cells[i] >> shift], size, cells[i]);
        }
        table.distinct = distinct;
        return;
    }

    // How many hashes each partition has, then where its region lies. Only
    // the partitions in use are cleared.
    PartitionBounds start;
    std::fill_n(start.begin(), partitions + 1, 0);
    for (std::size_t i = 0; i < count; ++i) ++start[(cells[i] >> shift) + 1];
    std::size_t largest = 0;
    table.regionStart[0] = 0;
    for (std::size_t p = 0; p < partitions; ++p) {
        largest = std::max(largest, start[p + 1]);
        table.regionStart[p + 1] = table.regionStart[p] + regionCells(start[p + 1]);
        start[p + 1] += start[p];
    }
    const std::size_t regionsEnd = table.regionStart[partitions];
    growCells(table.cells, regionsEnd + prefetchReach);
    cells = table.cells.data;

    // The table is built a partition at a time, so that each region is in
    // cache while it is built: bench shape 1 (one case of 2,000,000 pairs)
    // runs 15% faster than with every hash entered by a probe of the whole
    // table. First the hashes are sorted into their partitions in place: each
    // one is moved once, straight to the next free place of its partition.
    std::size_t distinct = 0;
    PartitionBounds next;
    std::copy_n(start.begin(), partitions, next.begin());
    sortIntoPartitions(cells, start, next, partitions, shift);
    reserveScratch(table, largest);

    // A region starts at or after its partition's hashes, so building the
    // regions from the last one down never overwrites hashes yet to be read;
    // a partition's own hashes are sorted out of the region before it is
    // cleared.
    for (std::size_t p = partitions; p-- > 0;) {
        TALVEK_INVARIANT(table.regionStart[p] >= start[p]);
        distinct += buildRegion(table, cells + start[p], start[p + 1] - start[p], cells + table.regionStart[p],
                                table.regionStart[p + 1] - table.regionStart[p]);
    }
    table.distinct = distinct;
}

OrderCodes takeUnmatched(PairTable& table) {
    std::uint64_t* const cells = table.cells.data;
    std::size_t kept = 0;
    if (table.direct) {
        const std::uint32_t marks = table.directMatched;
        if (marks == (std::uint32_t{1} << table.loaded) - 1) return {cells, 0};
        // A search stops at a hash's first place, so only first places are
        // marked: a repeat is unmatched when its first place is. The codes are
        // gathered aside, as the repeats' search reads the hashes before them.
        std::array<std::uint64_t, directPairs> codes;
        for (std::size_t i = 0; i < table.loaded; ++i) {
            if (marks >> i & 1) {
                TALVEK_INVARIANT(std::find(cells, cells + i, cells[i]) == cells + i);
                continue;
            }
            std::size_t first = 0;
            while (cells[first] != cells[i]) ++first;
            if ((marks >> first & 1) == 0) codes[kept++] = orderCodeOf(keyOfHash(cells[i], table.seed));
        }
        std::sort(codes.begin(), codes.begin() + kept);
        kept = static_cast<std::size_t>(std::unique(codes.begin(), codes.begin() + kept) - codes.begin());
        std::copy_n(codes.begin(), kept, cells);
        return {cells, kept};
    }
    if (table.matched == table.distinct) return {cells, 0};
    const std::size_t partitions = std::size_t{1} << table.partitionBits;
    // Each code is written at or before the cell it came from.
    for (std::size_t p = 0; p < partitions; ++p) {
        for (std::size_t cell = table.regionStart[p]; cell < table.regionStart[p + 1]; ++cell) {
            const std::uint64_t entry = cells[cell];
            if (entry != 0 && (entry & matchedBit) == 0) {
                cells[kept++] = orderCodeOf(keyOfHash(hashOfEntry(entry, p, table.partitionBits), table.seed));
            }
        }
    }
    std::sort(cells, cells + kept);
    return {cells, kept};
}

}  // namespace talvek

// ---- src/report/messages.cpp ----
#include <algorithm>
#include <cstring>

namespace talvek {

namespace {

// The two digits of 0 to 99, in order: a number is written two digits to a
// division, which halves the divisions of a digit at a time.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

std::size_t digitCount(std::uint64_t value) {
    std::size_t count = 1;
    for (;;) {
        if (value < 10) return count;
        if (value < 100) return count + 1;
        if (value < 1000) return count + 2;
        if (value < 10000) return count + 3;
        value /= 10000;
        count += 4;
    }
}

}  // namespace

// Written by hand rather than with std::to_chars, which GCC's library gained
// only in version 8, so that the one-file sources build with GCC 7. The
// digits go straight to their places, last first, once their count is known.
LineText& LineText::addInt(std::int64_t value) {
    // The magnitude as unsigned, so that the lowest value negates too.
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
        bytes[size++] = '-';
        magnitude = 0 - magnitude;
    }
    size += digitCount(magnitude);
    char* place = bytes + size;
    while (magnitude >= 100) {
        place -= 2;
        std::memcpy(place, digitPairs + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        std::memcpy(place - 2, digitPairs + 2 * magnitude, 2);
    } else {
        place[-1] = static_cast<char>('0' + magnitude);
    }
    return *this;
}

LineText& LineText::addToken(TextView token) {
    const std::size_t count = std::min(token.size(), tokenDisplayBytes);
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(token[i]);
        bytes[size++] = byte >= 0x21 && byte <= 0x7E ? static_cast<char>(byte) : '?';
    }
    if (token.size() > tokenDisplayBytes) add("...");
    return *this;
}

std::string printableText(TextView text, std::size_t maxBytes) {
    std::string shown(text.substr(0, maxBytes));
    for (char& byte : shown) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20 || value > 0x7E) byte = '?';
    }
    return shown;
}

void putFinding(FindingSink& findings, const LineText& line) {
    put(findings.report, line.view());
    if (findings.first.size == 0) findings.first = line;
}

namespace {

constexpr TextView findingLead = "Incorrect output. ";

}  // namespace

void putFindingLineCount(FindingSink& findings, std::int32_t correctLineCount, std::int32_t outputLineCount) {
    LineText line;
    putFinding(findings, line.add(findingLead).addInt(correctLineCount).add(" != ").addInt(outputLineCount).add("\n"));
}

void putFindingOrder(FindingSink& findings, PairKey key, PairKey previous) {
    LineText line;
    putFinding(findings,
               line.add(findingLead).addPair(key).add(" not bigger or equal to ").addPair(previous).add(".\n"));
}

void putFindingNotInInput(FindingSink& findings, PairKey key) {
    LineText line;
    putFinding(findings, line.add(findingLead).addPair(key).add(" not in input.\n"));
}

void putFindingNotAPair(FindingSink& findings, TextView token) {
    LineText line;
    putFinding(findings, line.add(findingLead).addToken(token).add(" is not a pair.\n"));
}

void putFindingNotInOutput(FindingSink& findings, PairKey key) {
    LineText line;
    putFinding(findings, line.add(findingLead).addPair(key).add(" not in output.\n"));
}

void putNextCaseHeader(ReportSink& report, CaseHeader& header) {
    char* const digits = header.line.bytes + header.digitsAt;
    // The last digit is the one before the line feed.
    std::size_t last = header.line.size - 2 - header.digitsAt;
    for (;;) {
        if (digits[last] != '9') {
            ++digits[last];
            break;
        }
        digits[last] = '0';
        if (last == 0) {
            // All nines: one more digit, a 1 followed by zeros.
            digits[0] = '1';
            header.line.bytes[header.line.size - 1] = '0';
            header.line.add("\n");
            break;
        }
        --last;
    }
    put(report, header.line.view());
}

void putVerdict(ReportSink& report, std::int64_t incorrect) {
    if (incorrect == 0) {
        put(report, "### CORRECT ANSWER\n");
        return;
    }
    LineText line;
    put(report, line.add("### WRONG ANSWER: ").addInt(incorrect).add(" incorrects\n").view());
}

void putPrematureEnd(ReportSink& report) { put(report, "premature end of output\n"); }

void putOutOfMemory(ReportSink& report) { put(report, outOfMemoryLine); }

void putInvalidCorrectFile(ReportSink& report, TextView token) {
    LineText line;
    put(report, line.add("invalid correct file: ").addToken(token).add(" is not a pair\n").view());
}

// A path is shown as given, as the harness passed it.
void putUnreadableCorrectFile(ReportSink& report, const char* path) {
    put(report, "cannot read correct file ");
    put(report, path);
    put(report, "\n");
}

void putUnreadableOutput(ReportSink& report) { put(report, "cannot read judged output\n"); }

void putTextAfterLastCase(ReportSink& report, std::int64_t caseNumber, TextView token) {
    LineText line;
    if (caseNumber == 0) {
        line.add("text where the correct file has no case: ");
    } else {
        line.add("text after case ").addInt(caseNumber).add(", the last case: ");
    }
    line.addToken(token).add("\n");
    put(report, line.view());
}

void putUnopenableCorrectFile(ReportSink& report, const char* path) {
    put(report, "cannot open correct file ");
    put(report, path);
    put(report, "\n");
}

void putUsage(ReportSink& report, const char* programName) {
    put(report, "usage: ");
    put(report, programName);
    put(report, " <correct file>\n");
}

}  // namespace talvek

// ---- src/report/report.cpp ----
namespace talvek {

bool writeAll(int fd, TextView text) { return platform::writeAll(fd, text.data(), text.size()); }

namespace {

bool appendString(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
    return true;
}

}  // namespace

ReportSink customReport(ReportWriter writer, void* context) {
    ReportSink report;
    report.writer = writer;
    report.context = context;
    report.buffer = std::make_unique<char[]>(reportBufferSize);
    return report;
}

ReportSink fdReport(int fd) {
    ReportSink report = customReport(nullptr, nullptr);
    report.fd = fd;
    return report;
}

ReportSink stringReport(std::string& out) { return customReport(appendString, &out); }

void deliver(ReportSink& report, const char* data, std::size_t size) {
    if (report.failed || size == 0) return;
    const bool delivered = report.writer ? report.writer(report.context, data, size)
                                           : writeAll(report.fd, TextView(data, size));
    if (!delivered) report.failed = true;
}

void flush(ReportSink& report) {
    deliver(report, report.buffer.get(), report.used);
    report.used = 0;
}

}  // namespace talvek

// ---- src/adapters/adapterOutput.cpp ----
#include <algorithm>

namespace talvek {

namespace {

std::size_t headRoom(const CappedReport& report) { return (report.limit - closingLineRoom) / 2; }
std::size_t tailRoom(const CappedReport& report) { return report.limit - closingLineRoom - headRoom(report); }

std::int64_t lineEnds(TextView text) { return std::count(text.begin(), text.end(), '\n'); }

// Keeps the tail at most twice its room, so that it never grows with the
// report, while it always holds the room's worth of latest bytes.
void trimTail(CappedReport& report) {
    const std::size_t room = tailRoom(report);
    if (report.tail.size() <= 2 * room) return;
    const std::size_t drop = report.tail.size() - room;
    report.droppedLineEnds += lineEnds(TextView(report.tail).substr(0, drop));
    report.tailAtLineStart = report.tail[drop - 1] == '\n';
    report.tail.erase(0, drop);
}

}  // namespace

bool discardReport(void*, const char*, std::size_t) { return true; }

bool appendCapped(void* context, const char* data, std::size_t size) {
    auto& report = *static_cast<CappedReport*>(context);
    if (report.cut) {
        report.tail.append(data, size);
    } else {
        if (size <= report.limit - report.kept.size()) {
            report.kept.append(data, size);
            return true;
        }
        // The head keeps the whole lines that end within its room; the rest
        // starts the tail.
        report.kept.append(data, size);
        const std::size_t lastEnd = report.kept.rfind('\n', headRoom(report) - 1);
        const std::size_t keep = lastEnd == std::string::npos ? 0 : lastEnd + 1;
        report.tail.assign(report.kept, keep, std::string::npos);
        report.kept.resize(keep);
        report.cut = true;
    }
    trimTail(report);
    return true;
}

std::string cappedText(const CappedReport& report) {
    if (!report.cut) return report.kept;
    // The tail shows the whole lines within its room's worth of latest bytes.
    const TextView tail = report.tail;
    std::size_t start = tail.size() > tailRoom(report) ? tail.size() - tailRoom(report) : 0;
    const bool atLineStart = start == 0 ? report.tailAtLineStart : tail[start - 1] == '\n';
    if (!atLineStart) {
        const std::size_t end = tail.find('\n', start);
        start = end == TextView::npos ? tail.size() : end + 1;
    }
    // The text left out ends at a line end, unless no line of the tail is
    // kept and the report's last line is open.
    const bool openLineLeftOut = start == tail.size() && !tail.empty() && tail.back() != '\n';
    const std::int64_t omitted =
        report.droppedLineEnds + lineEnds(tail.substr(0, start)) + (openLineLeftOut ? 1 : 0);
    const char* const lines = omitted == 1 ? " further report line left out\n" : " further report lines left out\n";
    return report.kept + "... " + std::to_string(omitted) + lines + std::string(tail.substr(start));
}

// The bytes are joined as they are: a round trip through a path type would
// recode them on Windows.
std::string joinPath(TextView directory, TextView name) {
    std::string path(directory);
    if (!path.empty() && !platform::isPathSeparator(path.back())) path += platform::pathSeparator();
    path.append(name.data(), name.size());
    return path;
}

std::string xmlText(TextView text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char byte : text) {
        switch (byte) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += static_cast<unsigned char>(byte) < 0x20 ? '.' : byte;
        }
    }
    return escaped;
}

bool writeFile(const std::string& path, TextView text) { return writeFile(path.c_str(), text); }

bool writeFile(const char* path, TextView text) {
    const int fd = platform::openForWriting(path);
    if (fd < 0) return false;
    const bool wrote = writeAll(fd, text);
    return platform::closeFile(fd) && wrote;
}

}  // namespace talvek

// ---- src/adapters/adapterRun.cpp ----
#include <cstring>
#include <new>

namespace talvek {

namespace {

bool isTestlibBlank(unsigned char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

// testlib, problemtools and BAPCtools all take text after the last case for
// a wrong output, while blanks there are fine. The rest is read through the
// reader's own block, so it costs time in its length and no memory; only
// the first line of text is kept, to show its first token.
void checkTextAfterLastCase(InputReader& output, TrailingBlanks blanks, ReportSink& report, AdapterCheck& check) {
    bool (*const isTrailingBlank)(unsigned char) = blanks == TrailingBlanks::testlib ? isTestlibBlank : isBlank;
    if (!skipBytes(output, isTrailingBlank)) {
        if (output.failed) {
            putUnreadableOutput(report);
            flush(report);
            check.result.end = RunEnd::outputUnreadable;
            check.verdict = Verdict::judgeError;
        }
        return;
    }
    const auto buffer = uninitialized<LineBuffer>();
    TextView line;
    readLine(output, *buffer, line);
    std::size_t tokenEnd = 0;
    while (tokenEnd < line.size() && !isTrailingBlank(static_cast<unsigned char>(line[tokenEnd]))) ++tokenEnd;
    putTextAfterLastCase(report, check.result.casesBegun, line.substr(0, tokenEnd));
    flush(report);
    check.textAfterLastCase = true;
    check.verdict = Verdict::wrongAnswer;
}

AdapterCheck judged(const char* correctPath, InputReader& correct, InputReader& output, TrailingBlanks blanks,
                    ReportSink& report) {
    AdapterCheck check;
    check.correctOpened = true;
    check.outputOpened = true;
    // The run ends silently where the correct file has no first count, be it
    // all blanks or text that is not a count. Only the first is a file with
    // no cases; the other is broken, and no verdict may come of it. The
    // blanks skipped here are those the run's first count would skip.
    const bool hasText = skipBlanks(correct);
    check.result = runCheck(correct, output, report);
    check.verdict = adapterVerdict(check.result);
    const bool noFirstCount =
        hasText && check.result.casesBegun == 0 && check.result.end == RunEnd::correctFileEnded;
    // A file with no cases has the whole output after its last case, as
    // testlib reads it: any text there is the same wrong answer.
    if (check.verdict == Verdict::accepted && !noFirstCount) checkTextAfterLastCase(output, blanks, report, check);
    // A count that failed to be read stops the reader at its first byte
    // that is not part of one, or at the end of the output.
    if (check.result.end == RunEnd::prematureOutputEnd) check.outputRanOut = inputEnded(output);
    if (noFirstCount) {
        check.verdict = Verdict::judgeError;
        check.judgeError = noFirstCountText(correctPath);
    } else if (check.verdict == Verdict::judgeError) {
        check.judgeError = judgeErrorText(check.result, correctPath);
    }
    return check;
}

// A file the check opened is closed when the check ends, however it ends:
// a protocol also runs in process, many times over (the fuzz target drives
// it so), and must leave no descriptor behind.
struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { platform::closeFile(fd); }
};

AdapterCheck unopenedCorrectFile(const char* correctPath) {
    AdapterCheck check;
    check.judgeError = unopenableText(correctPath);
    return check;
}

}  // namespace

AdapterCheck checkForAdapter(const char* correctPath, const char* outputPath, ReportSink& report,
                             OutputRules rules) {
    auto correct = openInputFile(correctPath);
    if (!correct.present) return unopenedCorrectFile(correctPath);
    const ClosedAtEnd correctFile{correct.value.fd};
    Maybe<InputReader> output = openOutputFile(outputPath);
    if (output.present) {
        const ClosedAtEnd outputFile{output.value.fd};
        if (rules.skipsByteOrderMark) skipByteOrderMark(output.value);
        return judged(correctPath, correct.value, output.value, rules.trailingBlanks, report);
    }
    // An empty output is judged in its place, so that a correct file broken
    // in its first case still shows as a judge error, not as a verdict.
    InputReader empty = memoryInput({});
    AdapterCheck check = judged(correctPath, correct.value, empty, rules.trailingBlanks, report);
    check.outputOpened = false;
    return check;
}

AdapterCheck checkForAdapter(const char* correctPath, InputReader& output, ReportSink& report) {
    auto correct = openInputFile(correctPath);
    if (!correct.present) return unopenedCorrectFile(correctPath);
    const ClosedAtEnd correctFile{correct.value.fd};
    return judged(correctPath, correct.value, output, TrailingBlanks::format, report);
}

std::string contestantText(const AdapterCheck& check) {
    if (check.textAfterLastCase) return textAfterLastCaseText(check.result);
    if (check.verdict == Verdict::accepted) return "accepted: " + caseCountText(check.result);
    return failureText(check.result);
}

int adapterMain(const AdapterProgram& program, int argc, char** argv) {
    platform::prepareProcess();
    try {
        return program.judge(argc, argv);
    } catch (const std::bad_alloc&) {
        if (program.reportOutOfMemory == nullptr || !program.reportOutOfMemory(argc, argv)) {
            platform::writeAll(platform::standardError, program.outOfMemoryLine, std::strlen(program.outOfMemoryLine));
        }
        return program.judgeErrorStatus;
    }
}

}  // namespace talvek

// ---- src/adapters/adapterVerdict.cpp ----
namespace talvek {

namespace {

constexpr std::size_t maxPathBytes = 1024;

std::string caseText(std::int64_t caseNumber) { return "case " + std::to_string(caseNumber); }

}  // namespace

Verdict adapterVerdict(const RunResult& result) {
    switch (result.end) {
        case RunEnd::invalidCorrectFile:
        case RunEnd::outOfMemory:
        case RunEnd::correctFileUnreadable:
        case RunEnd::outputUnreadable:
        case RunEnd::reportFailed:
            return Verdict::judgeError;
        case RunEnd::prematureOutputEnd:
            return Verdict::wrongAnswer;
        case RunEnd::correctFileEnded:
            break;
    }
    return result.firstFailedCase != 0 ? Verdict::wrongAnswer : Verdict::accepted;
}

FirstFailure firstFailure(const RunResult& result) {
    if (result.firstFailedCase != 0) return FirstFailure{result.firstFailedCase, result.firstFailedIncorrect, false};
    if (result.end == RunEnd::prematureOutputEnd) return FirstFailure{result.casesBegun, 0, true};
    return FirstFailure{};
}

std::string caseCountText(const RunResult& result) {
    return std::to_string(result.casesBegun) + (result.casesBegun == 1 ? " case" : " cases");
}

std::string failureText(const RunResult& result) {
    const FirstFailure failure = firstFailure(result);
    if (failure.caseNumber == 0) return "no case failed";
    if (failure.prematureEnd) return caseText(failure.caseNumber) + ": premature end of output";
    return caseText(failure.caseNumber) + ": " + std::to_string(failure.incorrect) + " incorrects";
}

std::string textAfterLastCaseText(const RunResult& result) {
    if (result.casesBegun == 0) return "text where the correct file has no case";
    return "text after " + caseText(result.casesBegun) + ", the last case";
}

std::string failureDetailText(const RunResult& result) {
    const FirstFailure failure = firstFailure(result);
    // The run's first finding belongs to the first case with findings, which
    // is the first failure unless that is a premature end.
    if (failure.caseNumber == 0 || failure.prematureEnd || result.firstFinding.size == 0) return failureText(result);
    TextView finding = result.firstFinding.view();
    if (!finding.empty() && finding.back() == '\n') finding.removeSuffix(1);
    return caseText(failure.caseNumber) + " (" + std::to_string(failure.incorrect) + " incorrects): " +
           printableText(finding, finding.size());
}

std::string judgeErrorText(const RunResult& result, TextView correctPath) {
    const std::string path = printablePath(correctPath);
    switch (result.end) {
        case RunEnd::invalidCorrectFile:
            return "invalid correct file " + path + ": " + caseText(result.casesBegun) +
                   " holds a token that is not a pair";
        case RunEnd::outOfMemory:
            if (result.casesBegun == 0) return "out of memory before the first case of correct file " + path;
            return "out of memory loading or judging " + caseText(result.casesBegun) + " of correct file " + path;
        case RunEnd::correctFileUnreadable:
            return "cannot read correct file " + path;
        case RunEnd::outputUnreadable:
            return "cannot read judged output";
        case RunEnd::reportFailed:
            return "the report could not be written";
        case RunEnd::correctFileEnded:
        case RunEnd::prematureOutputEnd:
            break;
    }
    return "no judge error";
}

std::string unopenableText(TextView correctPath) {
    return "cannot open correct file " + printablePath(correctPath);
}

std::string noFirstCountText(TextView correctPath) {
    return "invalid correct file " + printablePath(correctPath) + ": it does not start with a count";
}

std::string printablePath(TextView path) { return printableText(path, maxPathBytes); }

}  // namespace talvek

// ---- src/adapters/hustojProtocol.cpp ----
// HUSTOJ's special-judge protocol, as its judge_client runs a problem's
// data/<id>/spj (or tpj, which it calls the same way):
//
//   spj in answer output
//
// the answer second and the contestant's output third. Standard error is
// appended to the run's diff.out, which HUSTOJ stores and shows the
// submitter with the verdict; standard output is not read. The exit status
// is the verdict: 0 accepted, 1 wrong answer, 2 presentation error and 3
// runtime error; any other is a wrong answer.
#include <string>

namespace {

constexpr int acceptedStatus = 0;
constexpr int wrongAnswerStatus = 1;
// HUSTOJ has no verdict for a checker that fails. Its own comparison calls
// an answer file that cannot be opened a runtime error, as it does a
// problem with no test data or a missing answer file, and testlib's fail
// exits 3 too: a runtime error is how HUSTOJ shows a judge's fault.
constexpr int judgeFaultStatus = 3;

constexpr char outOfMemoryLine[] = "talvekHustoj: out of memory\n";

int judgeFault(const std::string& message) {
    talvek::writeAll(talvek::platform::standardError, "talvekHustoj: " + message + "\n");
    return judgeFaultStatus;
}

int judge(int argc, char** argv) {
    if (argc != 4) return judgeFault("usage: talvekHustoj in answer output");
    const char* correctPath = argv[2];
    const char* outputPath = argv[3];

    // HUSTOJ's own comparison reads a byte order mark as text, so the
    // output is judged as it stands.
    talvek::ReportSink report = talvek::customReport(talvek::discardReport, nullptr);
    const talvek::AdapterCheck check = talvek::checkForAdapter(correctPath, outputPath, report);
    if (check.verdict == talvek::Verdict::judgeError) return judgeFault(check.judgeError);

    // The submitter reads diff.out, so the message names the case that
    // failed and how, never a pair of the correct output. An output that
    // ends early or goes on after the last case is a wrong answer, as in
    // HUSTOJ's own comparison, where a presentation error is an output
    // that differs only in blanks.
    if (!talvek::writeAll(talvek::platform::standardError, talvek::contestantText(check) + '\n')) {
        return judgeFaultStatus;
    }
    return check.verdict == talvek::Verdict::accepted ? acceptedStatus : wrongAnswerStatus;
}

}  // namespace

// The names are the protocol's own, above, not those of namespace talvek,
// which a definition of its member would find first.
const talvek::AdapterProgram talvek::hustojProgram{::judge, ::outOfMemoryLine, ::judgeFaultStatus, nullptr};

// ---- src/platform/system.cpp ----
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
// Without these, <windows.h> would define min, max and other common words
// as macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// After <windows.h>, whose types it uses.
#include <ntsecapi.h>
// RtlGenRandom lives in advapi32, which MinGW links by default and MSVC
// links only when asked.
#if defined(_MSC_VER)
#pragma comment(lib, "advapi32.lib")
#endif
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/random.h>
#endif
#endif

namespace talvek {
namespace platform {

namespace {

// The stand-in seed: the clock's ticks and the addresses of a stack and a
// static object, which differ from run to run where addresses are randomised.
std::uint64_t fallbackSeed() {
    static const char anchor = 0;
    const char local = 0;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return ticks ^ reinterpret_cast<std::uintptr_t>(&anchor) ^ (std::uint64_t{reinterpret_cast<std::uintptr_t>(&local)} << 20);
}

#if !defined(__linux__)
// Grows a mapping where the system cannot move its pages: a new mapping, a
// copy, and the old one handed back (everywhere but Linux).
void* remapByCopy(void* data, std::size_t oldBytes, std::size_t newBytes) {
    void* grown = mapMemory(newBytes);
    if (grown == nullptr) return nullptr;
    std::memcpy(grown, data, oldBytes);
    unmapMemory(data, oldBytes);
    return grown;
}
#endif

}  // namespace

#if defined(_WIN32)

void prepareProcess() {
    for (int fd = standardInput; fd <= standardError; ++fd) {
        // The C runtime keeps the number of a stream the process was started
        // without as open, on no handle (-1, or -2 without a console), so no
        // file opened later takes it. Where the null device opens, the stream
        // reads as empty and takes writes, as on POSIX; else its reads and
        // writes fail.
        if (_get_osfhandle(fd) < 0) {
            const int opened = _open("NUL", fd == standardInput ? _O_RDONLY : _O_WRONLY);
            if (opened >= 0 && opened != fd) {
                _dup2(opened, fd);
                _close(opened);
            }
        }
        _setmode(fd, _O_BINARY);
    }
}

int openForReading(const char* path) { return _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT); }

int openForWriting(const char* path) {
    return _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

bool closeFile(int fd) { return _close(fd) == 0; }

char pathSeparator() { return '\\'; }

bool isPathSeparator(char byte) { return byte == '\\' || byte == '/'; }

ReadResult readSome(int fd, char* buffer, std::size_t size) {
    const int got = _read(fd, buffer, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
    if (got > 0) return {static_cast<std::size_t>(got), ReadStatus::data};
    return {0, got == 0 ? ReadStatus::end : ReadStatus::error};
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const int wrote = _write(fd, data, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
        if (wrote <= 0) return false;
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

void* mapMemory(std::size_t bytes) { return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE); }

void* remapMemory(void* data, std::size_t oldBytes, std::size_t newBytes) {
    return remapByCopy(data, oldBytes, newBytes);
}

void unmapMemory(void* data, std::size_t) { VirtualFree(data, 0, MEM_RELEASE); }

std::uint64_t randomSeed() {
    // RtlGenRandom is the system's random source that the C runtime's rand_s
    // stands on; unlike BCryptGenRandom, its library needs no option on the
    // command line, so a judge that builds the one-file source with a plain
    // compiler command links it.
    std::uint64_t seed = 0;
    if (RtlGenRandom(&seed, sizeof seed)) return seed;
    return fallbackSeed();
}

#else

namespace {

// Puts on the closed descriptor `fd`, the lowest free number, the end of a
// new pipe that its stream cannot use: the write end for standard input, the
// read end for the others, so that its reads or writes fail as a closed
// descriptor's would. A pipe needs no file system.
void placeUnusablePipeEnd(int fd) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    const int unusable = fd == standardInput ? ends[1] : ends[0];
    if (unusable != fd) ::dup2(unusable, fd);
    for (const int end : ends) {
        if (end != fd) ::close(end);
    }
}

// A descriptor that its owner made non-blocking fails a read or write that
// would wait with EAGAIN; the wait happens here instead, until the
// descriptor is ready (or hung up, or in error, which the retried call then
// reports). False when waiting itself fails. Kept out of line, so that
// the reads and writes it rarely serves stay small enough to be inlined
// into the judging loops.
[[gnu::noinline]] bool waitedUntilReady(int fd, short events) {
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd watched{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, -1);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

}  // namespace

void prepareProcess() {
    std::signal(SIGPIPE, SIG_IGN);
    // A closed standard descriptor is filled before anything is opened, so
    // that no file takes its number and is read as the judged output, or
    // gets the report. The null device reads as empty and takes writes;
    // where it cannot be opened (a jail without /dev), a pipe's end stands in.
    for (int fd = standardInput; fd <= standardError; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0) continue;
        const int opened = ::open("/dev/null", fd == standardInput ? O_RDONLY : O_WRONLY);
        if (opened == fd) continue;
        if (opened >= 0) ::close(opened);
        placeUnusablePipeEnd(fd);
    }
}

namespace {

// Where file offsets are 32 bits (32-bit Linux), a file of 2 GiB or more
// opens only with O_LARGEFILE, else with EOVERFLOW: a hostile output of that
// size would be taken for a missing one. Where offsets are 64 bits the flag
// is 0 or not defined.
#if defined(O_LARGEFILE)
constexpr int largeFiles = O_LARGEFILE;
#else
constexpr int largeFiles = 0;
#endif

}  // namespace

int openForReading(const char* path) { return ::open(path, O_RDONLY | O_CLOEXEC | largeFiles); }

int openForWriting(const char* path) {
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | largeFiles, 0666);
}

bool closeFile(int fd) { return ::close(fd) == 0; }

char pathSeparator() { return '/'; }

bool isPathSeparator(char byte) { return byte == '/'; }

ReadResult readSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got > 0) return {static_cast<std::size_t>(got), ReadStatus::data};
        if (got == 0) return {0, ReadStatus::end};
        if (errno != EINTR && !waitedUntilReady(fd, POLLIN)) return {0, ReadStatus::error};
    }
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && (errno == EINTR || waitedUntilReady(fd, POLLOUT))) continue;
        if (wrote <= 0) return false;
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

namespace {

// Huge pages are asked for before any page is touched, so that the first
// faults bring them.
void askForHugePages(void* data, std::size_t bytes) {
#if defined(__linux__)
    ::madvise(data, bytes, MADV_HUGEPAGE);
#else
    static_cast<void>(data);
    static_cast<void>(bytes);
#endif
}

}  // namespace

void* mapMemory(std::size_t bytes) {
    void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) return nullptr;
    askForHugePages(data, bytes);
    return data;
}

void* remapMemory(void* data, std::size_t oldBytes, std::size_t newBytes) {
#if defined(__linux__)
    // The pages move to the larger mapping without being copied.
    void* grown = ::mremap(data, oldBytes, newBytes, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) return nullptr;
    askForHugePages(grown, newBytes);
    return grown;
#else
    return remapByCopy(data, oldBytes, newBytes);
#endif
}

void unmapMemory(void* data, std::size_t bytes) { ::munmap(data, bytes); }

std::uint64_t randomSeed() {
    std::uint64_t seed = 0;
#if defined(__linux__)
    if (::getrandom(&seed, sizeof seed, 0) == static_cast<ssize_t>(sizeof seed)) return seed;
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    ::arc4random_buf(&seed, sizeof seed);
    return seed;
#else
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const ReadResult got = readSome(fd, reinterpret_cast<char*>(&seed), sizeof seed);
        ::close(fd);
        if (got.bytes == sizeof seed) return seed;
    }
#endif
    return fallbackSeed();
}

#endif

// MSVC flags getenv for the lifetime of the pointer it returns; the
// programs never change their environment, so the pointer stays valid.
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)
#endif
const char* environmentValue(const char* name) { return std::getenv(name); }

}  // namespace platform
}  // namespace talvek

// ---- src/talvekHustoj.cpp ----
// talvekHustoj: a special judge for HUSTOJ (a problem's spj), whose
// protocol is in adapters/hustojProtocol.cpp.

int main(int argc, char** argv) { return talvek::adapterMain(talvek::hustojProgram, argc, argv); }

#endif
