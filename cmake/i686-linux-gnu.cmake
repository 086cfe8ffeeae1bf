# Building for 32-bit x86 Linux with SSE2 with Debian's i686 g++. Every
# program, the tests' included, is linked statically, so that it runs on an
# x86-64 Linux as it is, with no 32-bit libraries installed: every test runs
# natively, the unit tests on a GoogleTest built from its source by the same
# compiler, as Debian's is built for the build machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(crossTriple i686-linux-gnu)
set(CMAKE_CXX_FLAGS_INIT -msse2)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(TALVEK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built for the target")
include(${CMAKE_CURRENT_LIST_DIR}/crossToolchain.cmake)
