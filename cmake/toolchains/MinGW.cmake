# Settings shared by the MinGW-w64 toolchain files: the caller sets
# VELK_MINGW_TRIPLE (x86_64-w64-mingw32 or i686-w64-mingw32) and includes this.
#
# Debian's cross compilers come in two thread models; the posix one (with
# winpthreads) is used throughout, since the library keeps thread_local
# workspaces whose destructors run when a thread ends. The run-time libraries
# are linked statically (see src/ and cli/), so VELK.DLL and velk.exe need
# only the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VELK_MINGW_ARCH})

set(CMAKE_C_COMPILER ${VELK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELK_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${VELK_MINGW_TRIPLE}-objdump CACHE FILEPATH "objdump of the cross binutils")

set(CMAKE_FIND_ROOT_PATH /usr/${VELK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows programs built here run under Wine: ctest prepends this to every
# test command that names a program of the build.
find_program(VELK_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELK_WINE})

# Google Benchmark and the peers are packages of the build machine.
set(VELK_BUILD_BENCHMARKS OFF CACHE BOOL "Build the benchmarks in bench/")
