// talvekCms input_file correct_output user_output
//
// A checker for CMS: prints the outcome 1.0 or 0.0 on standard output and
// translate:success or translate:wrong on the first line of standard error,
// then exits 0. A broken correct output exits 1, which CMS reports as an
// evaluation failure. The protocol is in cmsChecker.hpp.
#include "adapters/cmsChecker.hpp"

namespace {

#ifdef CMS_VERBOSE_FEEDBACK
constexpr bool verboseFeedback = true;
#else
constexpr bool verboseFeedback = false;
#endif

}  // namespace

int main(int argc, char** argv) { return talvek::cmsMain(argc, argv, verboseFeedback); }
