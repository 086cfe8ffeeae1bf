// talvekCheck CORRECT_FILE < judged_output
//
// Prints a report of the judged output against the correct file on
// standard output and always exits with status 0: the verdict is in the text.
#include "checkRun.hpp"
#include "platform/system.hpp"

int main(int argc, char** argv) {
    talvek::platform::prepareProcess();
    talvek::ReportSink report = talvek::fdReport(talvek::platform::standardOutput);
    if (argc < 2) {
        talvek::putUsage(report, argc > 0 && argv[0] ? argv[0] : "talvekCheck");
        talvek::flush(report);
        return 0;
    }
    auto correct = talvek::openInputFile(argv[1]);
    if (!correct) {
        talvek::putUnopenableCorrectFile(report, argv[1]);
        talvek::flush(report);
        return 0;
    }
    auto output = talvek::fdInput(talvek::platform::standardInput);
    talvek::runCheck(*correct, output, report);
    return 0;
}
