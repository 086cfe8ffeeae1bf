#include "judging/pairTable.hpp"

#include <algorithm>
#include <new>
#include <sys/mman.h>

namespace talvek {

namespace {

// Cannot be a real key: a key's larger is never below its smaller.
constexpr PairKey noKey{-1, 0};

// How far ahead of the insertion loop the index slots are prefetched.
constexpr std::size_t slotLead = 16;

}  // namespace

void sealTable(PairTable& table) {
    auto& keys = table.keys;
    // Positions + 1 and the mark bit share one 32-bit slot with the fingerprint.
    if (keys.size() >= matchedBit - 1) throw std::bad_alloc();
    table.positionBits = static_cast<unsigned>(std::bit_width(keys.size()));
    // A load of at most two thirds keeps linear probes short.
    table.slots.assign(keys.size() + keys.size() / 2 + 1, 0);

    // Each key is entered at the next free position of the array itself, so
    // repeated pairs drop out without a second array.
    Probe ahead[slotLead];
    const std::size_t count = keys.size();
    for (std::size_t i = 0; i < std::min(count, slotLead); ++i) {
        ahead[i] = probeFor(table, keys[i]);
        prefetchSlot(table, ahead[i]);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const PairKey key = keys[i];
        const Probe probe = ahead[i % slotLead];
        if (i + slotLead < count) {
            ahead[i % slotLead] = probeFor(table, keys[i + slotLead]);
            prefetchSlot(table, ahead[i % slotLead]);
        }
        // Only the kept keys, all before position i, are indexed yet.
        const SlotSearch search = findSlot(table, key, probe);
        if (!search.found) {
            keys[kept] = key;
            table.slots[search.slot] = probe.fingerprint | static_cast<std::uint32_t>(++kept);
        }
    }
    keys.resize(kept);
}

void* allocateLarge(std::size_t bytes) {
    if (bytes < largeArrayBytes) return ::operator new(bytes);
    void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    // Before any page is touched, so that the faults bring huge pages.
    ::madvise(pages, bytes, MADV_HUGEPAGE);
    return pages;
}

void freeLarge(void* pointer, std::size_t bytes) {
    if (bytes < largeArrayBytes) {
        ::operator delete(pointer);
    } else {
        ::munmap(pointer, bytes);
    }
}

std::vector<PairKey, LargeArrayAllocator<PairKey>> takeUnmatched(PairTable& table) {
    auto keys = std::move(table.keys);
    for (const std::uint32_t entry : table.slots) {
        if (markOf(entry) == Mark::Matched) keys[positionOf(table, entry)] = noKey;
    }
    table.slots = {};
    std::erase(keys, noKey);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace talvek
