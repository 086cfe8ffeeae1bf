# Cross-building for 64-bit Windows with Debian's MinGW-w64 g++; the tests
# run the programs under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(crossTriple x86_64-w64-mingw32)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
include(${CMAKE_CURRENT_LIST_DIR}/crossToolchain.cmake)
