# Cross build for 32-bit Windows with Debian's g++-mingw-w64-i686:
#   cmake -S . -B build-win32 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-i686.cmake \
#         -DVELK_NATIVE_BUILD_DIR=build
set(VELK_MINGW_TRIPLE i686-w64-mingw32)
set(VELK_MINGW_ARCH x86)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
