// The operating system, seen through the few calls the programs make. This
// room is the only code that includes an operating-system header or calls
// the system; everything else reads, writes and maps memory through it.
//
// Files are plain descriptor numbers on every platform: POSIX descriptors,
// or the Windows C runtime's, which mirror them. Every file is opened in
// binary mode and is not inherited by child processes.
#pragma once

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
