# 64-bit Windows (x86_64) with Debian's mingw-w64 POSIX-thread compilers.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake ...
# The libraries it finds are built by: scripts/windows-deps.sh x86_64
set(LAND_MINGW_TRIPLET x86_64-w64-mingw32)
set(LAND_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
