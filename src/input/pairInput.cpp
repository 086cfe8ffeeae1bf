#include "input/pairInput.hpp"

#include <algorithm>
#include <cstring>

#include "input/pairInputInline.hpp"
#include "platform/capabilities.hpp"
#include "platform/system.hpp"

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
