// Loading a case of the correct file and judging the output's case against it.
#pragma once

#include <cstdint>
#include <string>

#include "input/pairInput.hpp"
#include "judging/pairTable.hpp"
#include "report/messages.hpp"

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
