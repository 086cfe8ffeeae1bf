// The line order rule: within one output line no pair may go down, in
// either component, against the pair just before it.
#pragma once

#include <cstdint>

#include "input/pairInput.hpp"
#include "report/report.hpp"

namespace talvek {

struct LineOrderCheck {
    std::int32_t previousLarger = 0;
    std::int32_t previousSmaller = 0;

    // Each line starts again from the pair 0-0.
    void startLine() {
        previousLarger = 0;
        previousSmaller = 0;
    }

    // Prints the finding itself; true when the pair broke the rule. The pair
    // becomes the previous one whether or not it did.
    bool check(PairKey key, ReportSink& report) {
        const bool wentDown = key.larger < previousLarger || key.smaller < previousSmaller;
        if (wentDown) reportWentDown(key, report);
        previousLarger = key.larger;
        previousSmaller = key.smaller;
        return wentDown;
    }

    void reportWentDown(PairKey key, ReportSink& report) const;
};

}  // namespace talvek
