// A deliberately plain second implementation of the checker, built on C
// stdio (fscanf, fgets, sscanf) and std::map, against which the real one is
// compared on random inputs.
#pragma once

#include <cstddef>
#include <string>

namespace talvek {
namespace testing {

std::string referenceReport(const std::string& correct, const std::string& output);

// The report, and how many bytes of the output the run had read when it
// ended: what follows them is the text after the last case.
struct ReferenceRun {
    std::string report;
    std::size_t outputRead;
};

ReferenceRun referenceRun(const std::string& correct, const std::string& output);

}  // namespace testing
}  // namespace talvek
