// talvekCheck CORRECT_FILE < judged_output
//
// Prints a report of the judged output against the correct file on
// standard output and always exits with status 0: the verdict is in the text.
#include <unistd.h>

#include "checkRun.hpp"

int main(int argc, char** argv) {
    talvek::prepareProcess();
    talvek::ReportSink report = talvek::fdReport(STDOUT_FILENO);
    if (argc < 2) {
        talvek::reportUsage(report, argc > 0 && argv[0] ? argv[0] : "talvekCheck");
        return 0;
    }
    auto correct = talvek::openInputFile(argv[1]);
    if (!correct) {
        talvek::reportUnopenableCorrectFile(report, argv[1]);
        return 0;
    }
    auto output = talvek::fdInput(STDIN_FILENO);
    talvek::runCheck(*correct, output, report);
    return 0;
}
