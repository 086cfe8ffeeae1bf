// The line order rule: within one output line no pair may go down, in
// either component, against the pair just before it.
#pragma once

#include <cstdint>

#include "input/pairInput.hpp"
#include "report/messages.hpp"

namespace talvek {

struct LineOrderCheck {
    std::int32_t previousLarger = 0;
    std::int32_t previousSmaller = 0;

    // Each line starts again from the pair 0-0.
    void startLine() {
        previousLarger = 0;
        previousSmaller = 0;
    }

    // Hands a finding to the report; true when the pair broke the rule. The
    // pair becomes the previous one whether or not it did.
    bool check(PairKey key, FindingSink& findings) {
        const bool wentDown = key.larger < previousLarger || key.smaller < previousSmaller;
        if (wentDown) putFindingOrder(findings, key, PairKey{previousLarger, previousSmaller});
        previousLarger = key.larger;
        previousSmaller = key.smaller;
        return wentDown;
    }
};

}  // namespace talvek
