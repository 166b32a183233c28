# Cross build for 64-bit Windows with Debian's g++-mingw-w64-x86-64:
#   cmake -S . -B build-win64 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DVELK_NATIVE_BUILD_DIR=build
set(VELK_MINGW_TRIPLE x86_64-w64-mingw32)
set(VELK_MINGW_ARCH AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
