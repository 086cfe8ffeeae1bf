#include "platform/system.hpp"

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
