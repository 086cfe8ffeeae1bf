// talvekCms: a checker for CMS, whose protocol is in
// adapters/cmsProtocol.cpp.
#include "adapters/adapterPrograms.hpp"

namespace {

// CMS's testlib.h's switch to messages in place of the stock texts.
#ifdef CMS_VERBOSE_FEEDBACK
constexpr bool verboseFeedback = true;
#else
constexpr bool verboseFeedback = false;
#endif

}  // namespace

int main(int argc, char** argv) {
    return talvek::adapterMain(verboseFeedback ? talvek::cmsVerboseProgram : talvek::cmsProgram, argc, argv);
}
