// The table of one case's expected pairs, ascending by larger then smaller.
#pragma once

#include <cstdint>
#include <map>

#include "input/pairInput.hpp"

namespace talvek {

enum class Mark : std::uint8_t { Expected = 1, Matched = 2 };

struct PairTable {
    std::map<PairKey, Mark> entries;
};

// Enters a pair of the correct file; a repeated pair keeps one entry.
// Throws std::bad_alloc when memory runs out.
inline void addExpected(PairTable& table, PairKey key) { table.entries.emplace(key, Mark::Expected); }

// Ends loading; the table is only probed and swept from here on.
inline void sealTable(PairTable&) {}

// Marks the pair as named by the output; false when the case lacks it.
inline bool matchPair(PairTable& table, PairKey key) {
    const auto entry = table.entries.find(key);
    if (entry == table.entries.end()) return false;
    entry->second = Mark::Matched;
    return true;
}

// Calls `visit(PairKey)` for every entry not matched, in key order.
template <class Visit>
void forEachUnmatched(const PairTable& table, Visit&& visit) {
    for (const auto& [key, mark] : table.entries) {
        if (mark != Mark::Matched) visit(key);
    }
}

}  // namespace talvek
