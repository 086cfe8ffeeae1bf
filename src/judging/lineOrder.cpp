#include "judging/lineOrder.hpp"

namespace talvek {

bool LineOrderCheck::check(PairKey key, ReportSink& report) {
    const bool wentDown = key.larger < previousLarger || key.smaller < previousSmaller;
    if (wentDown) {
        LineText line;
        line.add("Incorrect output. ").addInt(key.larger).add("-").addInt(key.smaller);
        line.add(" not bigger or equal to ").addInt(previousLarger).add("-").addInt(previousSmaller).add(".\n");
        putFinding(report, line);
    }
    previousLarger = key.larger;
    previousSmaller = key.smaller;
    return wentDown;
}

}  // namespace talvek
