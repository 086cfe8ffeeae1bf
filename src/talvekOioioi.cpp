// talvekOioioi: a checker for SIO2 and OIOIOI (a package's prog/XXXchk),
// whose protocol is in adapters/oioioiProtocol.cpp.
#include "adapters/adapterPrograms.hpp"

int main(int argc, char** argv) { return talvek::adapterMain(talvek::oioioiProgram, argc, argv); }
