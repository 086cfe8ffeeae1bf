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
#pragma once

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
