# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads), tests run under Wine.
#   cmake -S . -B build/windows --toolchain cmake/windows-toolchain.cmake \
#         -DSIX_WINDOWS_PREFIX=<the static libraries scripts/windows/build-deps.sh made>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_six_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_six_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_six_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_six_mingw}-windres)
set(CMAKE_AR ${_six_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_six_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# The prefix is passed on to the compiler checks CMake makes with this file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SIX_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${_six_mingw})
if(SIX_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH "${SIX_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program is linked whole: the C and C++ runtimes and winpthreads inside the .exe, so it
# imports only Windows' own DLLs; no link time in the PE header, so two builds are byte-equal.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")

# Test programs run under Wine, in a Wine prefix of the build's own (scripts/windows/wine.sh).
get_filename_component(_six_wine_sh "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_six_wine_sh}")
