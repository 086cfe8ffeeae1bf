// A deliberately plain second implementation of the checker, built on C
// stdio (fscanf, fgets, sscanf) and std::map, against which the real one is
// compared on random inputs.
#pragma once

#include <string>

namespace talvek {
namespace testing {

std::string referenceReport(const std::string& correct, const std::string& output);

}  // namespace testing
}  // namespace talvek
