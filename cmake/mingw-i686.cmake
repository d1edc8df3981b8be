# 32-bit Windows (i686) with Debian's mingw-w64 POSIX-thread compilers.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake ...
# The libraries it finds are built by: scripts/windows-deps.sh i686
set(LAND_MINGW_TRIPLET i686-w64-mingw32)
set(LAND_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Doubles computed in SSE2 registers, as on 64-bit targets: the x87 unit's
# 80-bit intermediates would round area sums differently from the same sums
# on every other build.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
