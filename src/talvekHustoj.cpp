// talvekHustoj: a special judge for HUSTOJ (a problem's spj), whose
// protocol is in adapters/hustojProtocol.cpp.
#include "adapters/adapterPrograms.hpp"

int main(int argc, char** argv) { return talvek::adapterMain(talvek::hustojProgram, argc, argv); }
