# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix thread model gives std::thread and std::mutex. Programs are linked
# statically, so they run under wine (and on Windows) with no DLL beside them;
# wine64 runs the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(K720_MINGW_TRIPLET x86_64-w64-mingw32)

find_program(CMAKE_C_COMPILER NAMES ${K720_MINGW_TRIPLET}-gcc-posix ${K720_MINGW_TRIPLET}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${K720_MINGW_TRIPLET}-g++-posix ${K720_MINGW_TRIPLET}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${K720_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${K720_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(K720_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
if(K720_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${K720_WINE})
endif()
