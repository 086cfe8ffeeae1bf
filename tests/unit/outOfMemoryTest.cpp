// Memory running out at any allocation of a run. The test binary's operator
// new can be armed to fail once, at the Nth allocation from then on; every
// allocation of a run is made to fail in turn, and each time the run must end
// with its out-of-memory message, and the adapters must call it a judge error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "adapters/adapterRun.hpp"
#include "adapters/adapterVerdict.hpp"
#include "checkRun.hpp"

namespace {

// 0: disarmed; otherwise the allocations left until the one that fails.
long allocationsUntilFailure = 0;
long allocationsCounted = 0;

void* allocate(std::size_t size) {
    ++allocationsCounted;
    if (allocationsUntilFailure > 0 && --allocationsUntilFailure == 0) throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace talvek {
namespace {

struct ArmedRun {
    std::string report;
    RunResult result;
};

// Two cases: the first loads a table that grows and is sealed through the
// partitioned build, the second writes findings past the report buffer, so
// that the report's writer allocates while the case is judged.
ArmedRun runArmed(long failAt) {
    static const std::string correct = [] {
        std::string text = "400\n";
        for (int i = 0; i < 40000; ++i) text += std::to_string(i) + "-" + std::to_string(i + 1) + (i % 100 == 99 ? "\n" : " ");
        return text + "1\n1-2\n";
    }();
    static const std::string output = [] {
        std::string text = "400\n";
        for (int i = 0; i < 40000; ++i) text += std::to_string(i + 1) + "-" + std::to_string(i) + (i % 100 == 99 ? "\n" : " ");
        text += "1\n";
        for (int i = 0; i < 5000; ++i) text += "1-2 x" + std::to_string(i) + " ";
        return text + "\n";
    }();
    ArmedRun run;
    auto sink = stringReport(run.report);
    auto correctInput = memoryInput(correct);
    auto outputInput = memoryInput(output);
    allocationsCounted = 0;
    allocationsUntilFailure = failAt;
    run.result = runCheck(correctInput, outputInput, sink, 1);
    allocationsUntilFailure = 0;
    return run;
}

TEST(OutOfMemory, EndsTheRunWithItsMessageAtEveryAllocation) {
    const ArmedRun clean = runArmed(0);
    ASSERT_EQ(clean.result.end, RunEnd::correctFileEnded);
    ASSERT_GT(clean.report.size(), std::size_t{1} << 17);
    const long allocations = allocationsCounted;
    ASSERT_GT(allocations, 5);
    long beforeFirstCase = 0;
    for (long failAt = 1; failAt <= allocations; ++failAt) {
        const ArmedRun run = runArmed(failAt);
        ASSERT_EQ(run.result.end, RunEnd::outOfMemory) << "allocation " << failAt;
        const std::string ending = "out of memory\n";
        ASSERT_GE(run.report.size(), ending.size());
        EXPECT_EQ(run.report.substr(run.report.size() - ending.size()), ending) << "allocation " << failAt;
        EXPECT_EQ(adapterVerdict(run.result), Verdict::judgeError);
        // The message names the case that memory ran out in, and no case
        // when it ran out before the first.
        const std::string where = run.result.casesBegun == 0
                                      ? "before the first case"
                                      : "loading or judging case " + std::to_string(run.result.casesBegun);
        EXPECT_EQ(judgeErrorText(run.result, "answer.txt"), "out of memory " + where + " of correct file answer.txt")
            << "allocation " << failAt;
        if (run.result.casesBegun == 0) ++beforeFirstCase;
    }
    EXPECT_GT(beforeFirstCase, 0);
}

// Past the run, an adapter still builds its messages; memory that runs out
// there ends it with its judge-error status, never with an abort.
TEST(OutOfMemory, EndsAnAdapterAsAJudgeError) {
    const AdapterProgram program{[](int, char**) -> int { throw std::bad_alloc(); }, "test: out of memory\n", 7,
                                 nullptr};
    EXPECT_EQ(adapterMain(program, 0, nullptr), 7);
}

}  // namespace
}  // namespace talvek
