// Runs a command several times and prints its median wall time in seconds
// and its peak resident memory in KiB:
//   measure RUNS STDIN STDOUT PROGRAM [ARGS...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s RUNS STDIN STDOUT PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<double> seconds;
    long peakKiB = 0;
    for (int run = 0; run < runs; ++run) {
        // The files are opened before the clock starts, as a harness would
        // have them ready: emptying the last run's report is the harness's
        // work, not the program's.
        const int in = open(argv[2], O_RDONLY);
        const int out = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0) {
            std::fprintf(stderr, "measure: cannot open %s or %s\n", argv[2], argv[3]);
            return 1;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            dup2(in, 0);
            dup2(out, 1);
            close(in);
            close(out);
            execvp(argv[4], argv + 4);
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        close(in);
        close(out);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "measure: %s failed\n", argv[4]);
            return 1;
        }
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%.6f %ld\n", seconds[seconds.size() / 2], peakKiB);
    return 0;
}
