// talvekCheck CORRECT_FILE < judged_output
//
// Prints a report of the judged output against the correct file on
// standard output and always exits with status 0: the verdict is in the text.
#include <new>

#include "checkRun.hpp"
#include "platform/system.hpp"

namespace {

void check(int argc, char** argv) {
    talvek::ReportSink report = talvek::fdReport(talvek::platform::standardOutput);
    if (argc < 2) {
        talvek::putUsage(report, argc > 0 && argv[0] ? argv[0] : "talvekCheck");
        talvek::flush(report);
        return;
    }
    auto correct = talvek::openInputFile(argv[1]);
    if (!correct.present) {
        talvek::putUnopenableCorrectFile(report, argv[1]);
        talvek::flush(report);
        return;
    }
    auto output = talvek::fdInput(talvek::platform::standardInput);
    talvek::runCheck(correct.value, output, report);
}

}  // namespace

int main(int argc, char** argv) {
    talvek::platform::prepareProcess();
    // The report's buffer and the inputs' blocks are allocated before the
    // run guards itself, and memory can run out there too: nothing has been
    // reported yet, so the report is the out-of-memory line alone, written
    // without a buffer.
    try {
        check(argc, argv);
    } catch (const std::bad_alloc&) {
        talvek::writeAll(talvek::platform::standardOutput, talvek::outOfMemoryLine);
    }
    return 0;
}
