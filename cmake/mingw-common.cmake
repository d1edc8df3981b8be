# The part of the mingw-w64 toolchain files both architectures share; the
# including file sets LAND_MINGW_TRIPLET and LAND_MINGW_ARCH first.
#
# Compilers: Debian's POSIX-thread mingw-w64 cross compilers (packages
# g++-mingw-w64-<arch>-posix and mingw-w64-tools). Libraries are looked up in
# the mingw sysroot /usr/<triplet> (zlib from libz-mingw-w64-dev) and in the
# folder scripts/windows-deps.sh installs SQLite and libxlsxwriter into:
# build/windows-deps/<arch>, or LAND_WINDOWS_DEPS_DIR (cache or environment).
# Test executables run through scripts/wine-run.sh (wine with a prefix under
# build/), so ctest runs them as it would on Windows.
#
# Binaries need the static runtime to load with only Windows' own DLLs beside
# them: include cmake/windows.cmake and call land_windows_static_runtime().

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${LAND_MINGW_ARCH})

set(CMAKE_C_COMPILER ${LAND_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LAND_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${LAND_MINGW_TRIPLET}-windres)

get_filename_component(_land_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT LAND_WINDOWS_DEPS_DIR)
  if(DEFINED ENV{LAND_WINDOWS_DEPS_DIR})
    set(LAND_WINDOWS_DEPS_DIR "$ENV{LAND_WINDOWS_DEPS_DIR}")
  else()
    set(LAND_WINDOWS_DEPS_DIR "${_land_root}/build/windows-deps/${LAND_MINGW_ARCH}")
  endif()
endif()
set(LAND_WINDOWS_DEPS_DIR "${LAND_WINDOWS_DEPS_DIR}" CACHE PATH
    "Folder with include/ and lib/ of the Windows builds of SQLite and libxlsxwriter")
# try_compile projects read this file again: hand them the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LAND_WINDOWS_DEPS_DIR)

set(CMAKE_FIND_ROOT_PATH /usr/${LAND_MINGW_TRIPLET} ${LAND_WINDOWS_DEPS_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The mingw zlib ships libz.a and an import library, but no zlib1.dll to run
# with: FindZLIB takes the static one.
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_CROSSCOMPILING_EMULATOR "${_land_root}/scripts/wine-run.sh")
