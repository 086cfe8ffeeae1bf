// The table of one case's expected pairs: the keys in one flat array and an
// open-addressing index of 32-bit slots into it. A slot holds the key's
// position and, in the bits the position does not need, a fingerprint of
// the key's hash, so that a probe reads other keys only on a fingerprint
// match: about one cache miss for the slot and one for the key, both of
// which the output's pipeline prefetches. About 14 bytes per distinct pair.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "input/pairInput.hpp"

namespace talvek {

enum class Mark : std::uint8_t { Expected = 1, Matched = 2 };

// The table's arrays are read at random. From this size on they are mapped
// on their own and asked for huge pages, without which nearly every probe
// would also miss the TLB.
inline constexpr std::size_t largeArrayBytes = std::size_t{4} << 20;
void* allocateLarge(std::size_t bytes);
void freeLarge(void* pointer, std::size_t bytes);

template <class T>
struct LargeArrayAllocator {
    using value_type = T;
    LargeArrayAllocator() = default;
    template <class U>
    LargeArrayAllocator(const LargeArrayAllocator<U>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(allocateLarge(count * sizeof(T))); }
    void deallocate(T* pointer, std::size_t count) { freeLarge(pointer, count * sizeof(T)); }
    friend bool operator==(LargeArrayAllocator, LargeArrayAllocator) { return true; }
};

struct PairTable {
    std::vector<PairKey, LargeArrayAllocator<PairKey>> keys;
    // 0 for an empty slot, else [mark bit][fingerprint][position + 1].
    std::vector<std::uint32_t, LargeArrayAllocator<std::uint32_t>> slots;
    // The low bits of a slot that hold position + 1.
    unsigned positionBits = 0;
};

inline constexpr std::uint32_t matchedBit = std::uint32_t{1} << 31;

inline Mark markOf(std::uint32_t slotEntry) { return slotEntry & matchedBit ? Mark::Matched : Mark::Expected; }

// Enters a pair of the correct file. Throws std::bad_alloc when memory runs out.
inline void addExpected(PairTable& table, PairKey key) { table.keys.push_back(key); }

// Ends loading: drops repeated pairs and builds the index, which always has
// at least one (empty) slot. The table is only probed and swept from here on.
// Throws std::bad_alloc when memory runs out.
void sealTable(PairTable& table);

// Where the search for a key starts, and the fingerprint it looks for.
struct Probe {
    std::size_t slot;
    std::uint32_t fingerprint;
};

inline Probe probeFor(const PairTable& table, PairKey key) {
    std::uint64_t bits = std::uint64_t{static_cast<std::uint32_t>(key.larger)} << 32 |
                         static_cast<std::uint32_t>(key.smaller);
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    bits *= 0xc4ceb9fe1a85ec53ULL;
    bits ^= bits >> 33;
    // Fewer than 2^32 slots, so the high half of the hash scales into range;
    // the low half gives the fingerprint.
    const auto slot = static_cast<std::size_t>(((bits >> 32) * table.slots.size()) >> 32);
    const auto fingerprint = (static_cast<std::uint32_t>(bits) << table.positionBits) & ~matchedBit;
    return {slot, fingerprint};
}

inline std::uint32_t positionMask(const PairTable& table) {
    return static_cast<std::uint32_t>((std::uint64_t{1} << table.positionBits) - 1);
}

inline std::uint32_t positionOf(const PairTable& table, std::uint32_t entry) {
    return (entry & positionMask(table)) - 1;
}

inline bool fingerprintMatches(const PairTable& table, std::uint32_t entry, std::uint32_t fingerprint) {
    return ((entry ^ fingerprint) & ~matchedBit & ~positionMask(table)) == 0;
}

// Walks the probe's cluster to the key's slot, or to the empty slot that
// ends the cluster when the table lacks the key.
struct SlotSearch {
    std::size_t slot;
    bool found;
};

inline SlotSearch findSlot(const PairTable& table, PairKey key, Probe probe) {
    for (std::size_t slot = probe.slot;;) {
        const std::uint32_t entry = table.slots[slot];
        if (entry == 0) return {slot, false};
        if (fingerprintMatches(table, entry, probe.fingerprint) && table.keys[positionOf(table, entry)] == key) {
            return {slot, true};
        }
        if (++slot == table.slots.size()) slot = 0;
    }
}

// Hints that the probe will come soon: first its slot, then, once the slot
// is in cache, the key its fingerprint points to. Unlike findSlot, this
// reads no key, so it never waits on one.
inline void prefetchSlot(const PairTable& table, Probe probe) {
    __builtin_prefetch(table.slots.data() + probe.slot, 1);
}
inline void prefetchKey(const PairTable& table, Probe probe) {
    for (std::size_t slot = probe.slot;;) {
        const std::uint32_t entry = table.slots[slot];
        if (entry == 0) return;
        if (fingerprintMatches(table, entry, probe.fingerprint)) {
            __builtin_prefetch(table.keys.data() + positionOf(table, entry));
            return;
        }
        if (++slot == table.slots.size()) slot = 0;
    }
}

// Marks the pair as named by the output; false when the case lacks it.
inline bool matchPair(PairTable& table, PairKey key, Probe probe) {
    const SlotSearch search = findSlot(table, key, probe);
    // The slot is already in cache; marking it costs no further miss.
    if (search.found) table.slots[search.slot] |= matchedBit;
    return search.found;
}

// The unmatched pairs in key order, ascending by larger then smaller. Takes
// the table apart: it is the last use of a case's table.
std::vector<PairKey, LargeArrayAllocator<PairKey>> takeUnmatched(PairTable& table);

}  // namespace talvek
