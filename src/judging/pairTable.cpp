#include "judging/pairTable.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/system.hpp"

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
