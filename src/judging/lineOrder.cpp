#include "judging/lineOrder.hpp"

namespace talvek {

void LineOrderCheck::reportWentDown(PairKey key, ReportSink& report) const {
    LineText line;
    line.add("Incorrect output. ").addInt(key.larger).add("-").addInt(key.smaller);
    line.add(" not bigger or equal to ").addInt(previousLarger).add("-").addInt(previousSmaller).add(".\n");
    putFinding(report, line);
}

}  // namespace talvek
