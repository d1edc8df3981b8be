# The libraries the build needs, found once for every folder. A missing one
# stops the configure step with the Debian package that provides it.

find_path(LAND_XLSXWRITER_INCLUDE_DIR xlsxwriter.h)
find_library(LAND_XLSXWRITER_LIBRARY xlsxwriter)
if(NOT LAND_XLSXWRITER_INCLUDE_DIR OR NOT LAND_XLSXWRITER_LIBRARY)
  if(WIN32)
    message(FATAL_ERROR "libxlsxwriter for Windows not found: build it with scripts/windows-deps.sh")
  endif()
  message(FATAL_ERROR "libxlsxwriter not found: install the Debian package libxlsxwriter-dev")
endif()
add_library(land::xlsxwriter UNKNOWN IMPORTED)
set_target_properties(land::xlsxwriter PROPERTIES
  IMPORTED_LOCATION ${LAND_XLSXWRITER_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${LAND_XLSXWRITER_INCLUDE_DIR})
if(WIN32)
  # The static libxlsxwriter of scripts/windows-deps.sh needs zlib beside it
  # (libz-mingw-w64-dev).
  find_package(ZLIB QUIET)
  if(NOT ZLIB_FOUND)
    message(FATAL_ERROR "zlib for Windows not found: install the Debian package libz-mingw-w64-dev")
  endif()
  set_property(TARGET land::xlsxwriter APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
endif()

find_package(SQLite3 QUIET)
if(NOT SQLite3_FOUND)
  if(WIN32)
    message(FATAL_ERROR "SQLite 3 for Windows not found: build it with scripts/windows-deps.sh")
  endif()
  message(FATAL_ERROR "SQLite 3 not found: install the Debian package libsqlite3-dev")
endif()

# A cross build for Windows finds no GoogleTest for its target: it builds one
# from the sources Debian's libgtest-dev ships (/usr/src/googletest), into
# this build tree, and only when a test needs it. The targets are the ones
# find_package(GTest) gives, GTest::gtest and GTest::gtest_main; the test
# programs link the run-time statically (land_gtest), so gtest's
# gtest_force_shared_crt, which only MSVC builds read, stays off.
set(LAND_GTEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH
    "GoogleTest sources built for a cross build for Windows")
macro(_land_fallback_GTest)
  if(WIN32 AND CMAKE_CROSSCOMPILING AND EXISTS ${LAND_GTEST_SOURCE_DIR}/CMakeLists.txt
     AND NOT CMAKE_DISABLE_FIND_PACKAGE_GTest)
    if(NOT TARGET GTest::gtest)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      set(gtest_build_tests OFF CACHE BOOL "" FORCE)
      set(gtest_build_samples OFF CACHE BOOL "" FORCE)
      add_subdirectory(${LAND_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
      # Compiled without optimisation, as the tests' own code (land_gtest).
      target_compile_options(gtest PRIVATE -O0)
      target_compile_options(gtest_main PRIVATE -O0)
    endif()
    set(GTest_FOUND TRUE)
  endif()
endmacro()

# land_optional_packages(<option> <what> <package> <debian-package> ...):
# sets <option>_ENABLED. AUTO: on when every package is found; ON: every
# package is required; OFF: off. A package that find_package misses is made
# by _land_fallback_<package> where there is one (it sets <package>_FOUND).
macro(land_optional_packages option what)
  set(${option}_ENABLED OFF)
  if(NOT ${option} STREQUAL "OFF")
    set(${option}_ENABLED ON)
    set(_land_pkgs ${ARGN})
    while(_land_pkgs)
      list(POP_FRONT _land_pkgs _land_pkg _land_deb)
      find_package(${_land_pkg} QUIET)
      if(NOT ${_land_pkg}_FOUND AND COMMAND _land_fallback_${_land_pkg})
        cmake_language(CALL _land_fallback_${_land_pkg})
      endif()
      if(NOT ${_land_pkg}_FOUND)
        if(${option} STREQUAL "AUTO")
          message(STATUS "${what} are not built: ${_land_pkg} not found (Debian package ${_land_deb})")
          set(${option}_ENABLED OFF)
          break()
        endif()
        message(FATAL_ERROR "${option}=${${option}}: ${what} need ${_land_pkg}; install the Debian package ${_land_deb}")
      endif()
    endwhile()
  endif()
endmacro()
