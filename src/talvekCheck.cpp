// talvekCheck CORRECT_FILE < judged_output
//
// Prints a report of the judged output against the correct file on
// standard output and always exits with status 0: the verdict is in the text.
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "checkRun.hpp"

namespace {

// A harness may start the checker with a standard descriptor closed; the
// correct file must not take its number, or it would be read as the output.
void holdStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0) {
            const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd) ::close(opened);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that goes away must end the run quietly, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    holdStandardDescriptors();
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
