// talvekValidator: the problem package format's output validator, whose
// protocol is in adapters/validatorProtocol.cpp.
#include "adapters/adapterPrograms.hpp"

int main(int argc, char** argv) { return talvek::adapterMain(talvek::validatorProgram, argc, argv); }
