#include "judging/lineOrder.hpp"

namespace talvek {

bool LineOrderCheck::check(PairKey key, ReportSink& report) {
    const bool wentDown = key.larger < previousLarger || key.smaller < previousSmaller;
    if (wentDown) {
        put(report, "Incorrect output. ");
        putInt(report, key.larger);
        put(report, "-");
        putInt(report, key.smaller);
        put(report, " not bigger or equal to ");
        putInt(report, previousLarger);
        put(report, "-");
        putInt(report, previousSmaller);
        put(report, ".\n");
    }
    previousLarger = key.larger;
    previousSmaller = key.smaller;
    return wentDown;
}

}  // namespace talvek
