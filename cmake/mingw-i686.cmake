# 32-bit Windows (i686) with Debian's mingw-w64 POSIX-thread compilers.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake ...
# The libraries it finds are built by: scripts/windows-deps.sh i686
set(LAND_MINGW_TRIPLET i686-w64-mingw32)
set(LAND_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
