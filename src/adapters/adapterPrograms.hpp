// The adapter programs' protocols, each in a file of its own under
// src/adapters/ and run by its program's main in src/:
//
//   validatorProtocol.cpp  talvekValidator  (the problem package format)
//   testlibProtocol.cpp    talvekTestlib    (testlib's convention)
//   cmsProtocol.cpp        talvekCms, and talvekTestlib built with CMS
//   oioioiProtocol.cpp     talvekOioioi     (SIO2 and OIOIOI)
//   hustojProtocol.cpp     talvekHustoj     (HUSTOJ)
//   lemonProtocol.cpp      talvekLemon      (Lemon, LemonLime's Lemon mode)
//   syzojProtocol.cpp      talvekSyzoj      (SYZOJ)
//
// A protocol keeps its arguments, files, streams and exit codes to itself
// and hands its program one entry, declared here, which main passes to
// adapterMain. The fuzz target drives the same entries in process, so a
// protocol must end by returning its status, never by exiting.
//
// Adding a protocol: write src/adapters/<name>Protocol.cpp defining its
// entry (see the others' last lines), declare the entry here, make the
// file a library of its own in CMakeLists.txt (a program's one-file source
// then holds only the protocols it links), add the program's few-line main
// as src/<program>.cpp with its add_executable, its line in
// single/generate.sh's list of programs, and its row in the fuzz target's
// table of protocols (fuzz/adapterFuzz.cpp).
//
// The build macros a host's compile command may define (testlib's EJUDGE,
// CONTESTER, DMOJ and *_EXIT_CODE, CMS's CMS and CMS_VERBOSE_FEEDBACK) are
// read where they matter: a protocol's own macros in its protocol file, the
// choice of protocol in the program's main. A one-file source is one
// translation unit, so a macro on the host's command line reaches both.
#pragma once

#include "adapters/adapterRun.hpp"

namespace talvek {

extern const AdapterProgram validatorProgram;
extern const AdapterProgram testlibProgram;
// CMS's stock texts, and CMS_VERBOSE_FEEDBACK's messages in their place.
extern const AdapterProgram cmsProgram;
extern const AdapterProgram cmsVerboseProgram;
extern const AdapterProgram oioioiProgram;
extern const AdapterProgram hustojProgram;
extern const AdapterProgram lemonProgram;
extern const AdapterProgram syzojProgram;

}  // namespace talvek
