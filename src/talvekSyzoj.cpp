// talvekSyzoj: a special judge for SYZOJ, LibreOJ's legacy interface and
// Hydro's syzoj checker type, whose protocol is in
// adapters/syzojProtocol.cpp.
#include "adapters/adapterPrograms.hpp"

int main(int argc, char** argv) { return talvek::adapterMain(talvek::syzojProgram, argc, argv); }
