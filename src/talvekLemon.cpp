// talvekLemon: a special judge for Lemon and LemonLime's Lemon mode, whose
// protocol is in adapters/lemonProtocol.cpp.
#include "adapters/adapterPrograms.hpp"

int main(int argc, char** argv) { return talvek::adapterMain(talvek::lemonProgram, argc, argv); }
