# What the cross toolchain files share: Debian's cross g++ for the target
# triple `crossTriple`, with the target's libraries and headers under
# /usr/<triple> and the build machine's programs.
set(CMAKE_CXX_COMPILER ${crossTriple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${crossTriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
