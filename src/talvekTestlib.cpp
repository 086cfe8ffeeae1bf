// talvekTestlib: a checker in testlib's convention, whose protocol is in
// adapters/testlibProtocol.cpp.
#include "adapters/adapterPrograms.hpp"

namespace {

// CMS's Polygon importer defines CMS when it builds a package's checker,
// and CMS's own testlib.h then speaks CMS's protocol, so this program does
// too: one check.cpp serves Polygon and CMS alike. CMS_VERBOSE_FEEDBACK is
// CMS's testlib.h's switch to messages in place of the stock texts.
#ifdef CMS
constexpr bool builtForCms = true;
#else
constexpr bool builtForCms = false;
#endif
#ifdef CMS_VERBOSE_FEEDBACK
constexpr bool cmsVerboseFeedback = true;
#else
constexpr bool cmsVerboseFeedback = false;
#endif

}  // namespace

int main(int argc, char** argv) {
    if (builtForCms) {
        return talvek::adapterMain(cmsVerboseFeedback ? talvek::cmsVerboseProgram : talvek::cmsProgram, argc, argv);
    }
    return talvek::adapterMain(talvek::testlibProgram, argc, argv);
}
