# Helpers shared by every folder's CMakeLists.txt.

# land_layer(<name> SOURCES ... DEPS ...): a static library land_<name> whose
# include root is src/, so code includes "base/strings.h", "table/table.h", ...
function(land_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  add_library(land_${name} STATIC ${L_SOURCES})
  target_compile_definitions(land_${name} PRIVATE LAND_BUILDING_LIBRARY)
  target_include_directories(land_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
  if(L_DEPS)
    target_link_libraries(land_${name} PUBLIC ${L_DEPS})
  endif()
endfunction()

# land_host_path(<var> <path> [BACKSLASHES]): path as the test programs see
# it. A Windows build runs them under wine, which shows the Unix tree as drive
# Z:; the Windows file calls take its forward slashes, BACKSLASHES gives the
# name as Windows writes it (for command lines; a C string would need them
# doubled).
function(land_host_path var path)
  if(WIN32 AND CMAKE_CROSSCOMPILING AND path MATCHES "^/")
    set(path "Z:${path}")
    if(ARGN STREQUAL "BACKSLASHES")
      string(REPLACE "/" "\\" path "${path}")
    endif()
  endif()
  set(${var} "${path}" PARENT_SCOPE)
endfunction()

# land_test_support(): the target land_test_support, what tests, benchmarks
# and fuzz targets share from tests/support: the library loader of lib.h,
# which finds the built libraries through LANDREG_SO / LANDTOOL_SO (on
# Windows the DLLs in bin/ beside the program, found as a host finds them).
# Made on first use.
function(land_test_support)
  if(NOT TARGET land_test_support)
    add_library(land_test_support STATIC ${PROJECT_SOURCE_DIR}/tests/support/lib.cpp)
    target_link_libraries(land_test_support PUBLIC land_exports ${CMAKE_DL_LIBS})
    target_include_directories(land_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    if(WIN32)
      target_compile_definitions(land_test_support PUBLIC LANDREG_SO="landreg.dll" LANDTOOL_SO="landtool.dll")
    else()
      target_compile_definitions(land_test_support PUBLIC
        LANDREG_SO="$<TARGET_FILE:landreg>" LANDTOOL_SO="$<TARGET_FILE:landtool>")
    endif()
    add_dependencies(land_test_support landreg landtool)
  endif()
endfunction()

# land_gtest(<target> [LAYERS_ONLY] SOURCES ... DEPS ...): a GoogleTest executable
# registered with ctest. Tests that load the built libraries find them through
# LANDREG_SO / LANDTOOL_SO (land_test_support), landhost through LANDHOST_EXE
# and the source tree through LAND_SOURCE_DIR, as the test program sees them.
# Natively each test is a ctest entry of its own; through an emulator (wine),
# where every process costs the start of a Windows program, each executable
# is one entry.
# LAYERS_ONLY: the program tests the static layers alone, never the built
# libraries. A build that runs its tests through an emulator leaves it out
# (the Windows stage tests what goes through the DLLs) unless
# LAND_EMULATED_LAYER_TESTS is on.
option(LAND_EMULATED_LAYER_TESTS "Also build and run the tests of the static layers alone through the emulator" OFF)
function(land_gtest target)
  cmake_parse_arguments(T "LAYERS_ONLY" "" "SOURCES;DEPS" ${ARGN})
  if(T_LAYERS_ONLY AND CMAKE_CROSSCOMPILING_EMULATOR AND NOT LAND_EMULATED_LAYER_TESTS)
    return()
  endif()
  add_executable(${target} ${T_SOURCES})
  land_test_support()
  target_link_libraries(${target} PRIVATE ${T_DEPS} land_test_support land_port GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/tests)
  land_host_path(source_dir ${PROJECT_SOURCE_DIR})
  if(WIN32)
    land_host_path(landhost_exe ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/landhost.exe)
    land_windows_static_runtime(${target})
  else()
    set(landhost_exe $<TARGET_FILE:landhost>)
  endif()
  target_compile_definitions(${target} PRIVATE LAND_SOURCE_DIR="${source_dir}" LANDHOST_EXE="${landhost_exe}")
  add_dependencies(${target} landhost)
  # The programs test the libraries of the build, compiled as the build
  # says; their own code is compiled without optimisation (half the cost),
  # with one precompiled header of GoogleTest, the standard headers most
  # tests take and the exports table (a third of what is left). Their build
  # is most of a build's time.
  target_compile_options(${target} PRIVATE -O0)
  if(NOT TARGET land_test_pch)
    add_library(land_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/support/pch.cpp)
    target_link_libraries(land_test_pch PRIVATE land_test_support land_port GTest::gtest)
    target_include_directories(land_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include
      ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(land_test_pch PRIVATE LAND_SOURCE_DIR="${source_dir}" LANDHOST_EXE="${landhost_exe}")
    target_compile_options(land_test_pch PRIVATE -O0)
    if(CMAKE_POSITION_INDEPENDENT_CODE AND NOT WIN32)
      # Compiled as the programs are (-fPIE), not as a library's objects.
      set_target_properties(land_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(land_test_pch PRIVATE -fPIE)
    endif()
    target_precompile_headers(land_test_pch PRIVATE <gtest/gtest.h> <filesystem> <fstream> <functional> <map>
      <set> <sstream> <string> <vector> ${PROJECT_SOURCE_DIR}/tests/support/recorder.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM land_test_pch)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${target} COMMAND ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LC_ALL=C")
  endif()
endfunction()

# land_scenario(<name> <file> [<file>...]): a landhost scenario run by ctest; several
# files run in order in one landhost (on Windows landhost.exe with the DLLs
# beside it, the files by their Windows names).
function(land_scenario name file)
  set(files "")
  foreach(f ${file} ${ARGN})
    land_host_path(f ${f} BACKSLASHES)
    list(APPEND files ${f})
  endforeach()
  if(WIN32)
    add_test(NAME scenario.${name} COMMAND landhost --landreg landreg.dll --landtool landtool.dll ${files}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_test(NAME scenario.${name}
             COMMAND landhost --landreg $<TARGET_FILE:landreg> --landtool $<TARGET_FILE:landtool> ${files}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

# land_export_names(<header> <var>): the names of the LANDCALL declarations of
# a public header and the headers it includes, sorted, into <var>. The export
# lists of the libraries and the typed export table (tools/exports) are made
# from it.
function(land_export_names header var)
  set(names "")
  set(queue ${header})
  set(done "")
  while(queue)
    list(POP_FRONT queue h)
    if(h IN_LIST done OR NOT EXISTS ${h})
      continue()
    endif()
    list(APPEND done ${h})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${h})
    file(READ ${h} text)
    string(REGEX MATCHALL "LANDCALL[ \t\r\n*]*[A-Za-z_][A-Za-z0-9_]*[ \t]*\\(" decls "${text}")
    foreach(d ${decls})
      string(REGEX REPLACE "LANDCALL[ \t\r\n*]*([A-Za-z_][A-Za-z0-9_]*).*" "\\1" n "${d}")
      list(APPEND names ${n})
    endforeach()
    string(REGEX MATCHALL "#include \"[^\"]+\"" incs "${text}")
    get_filename_component(dir ${h} DIRECTORY)
    foreach(i ${incs})
      string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" f "${i}")
      get_filename_component(f ${dir}/${f} ABSOLUTE)
      list(APPEND queue ${f})
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${var} ${names} PARENT_SCOPE)
endfunction()

# land_export_list(<header> <out-basename>): writes the linker version script
# <out>.map (only the names the header declares global) and the Windows <out>.def.
function(land_export_list header out)
  land_export_names(${header} names)
  set(map "{\n  global:\n")
  get_filename_component(lib ${out} NAME)
  set(def "LIBRARY ${lib}\nEXPORTS\n")
  foreach(n ${names})
    string(APPEND map "    ${n};\n")
    string(APPEND def "  ${n}\n")
  endforeach()
  string(APPEND map "  local: *;\n};\n")
  file(WRITE ${out}.map.new "${map}")
  file(WRITE ${out}.def.new "${def}")
  file(COPY_FILE ${out}.map.new ${out}.map ONLY_IF_DIFFERENT)
  file(COPY_FILE ${out}.def.new ${out}.def ONLY_IF_DIFFERENT)
endfunction()

# land_fuzz(<name> SOURCES ... DEPS ... [CORPUS <dir>]): a libFuzzer target
# fuzz_<name>, built only with -DLAND_FUZZ=ON and clang. scripts/fuzz.sh runs
# every target for a bounded time, from its seed corpus when one is given.
function(land_fuzz name)
  if(NOT LAND_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${F_SOURCES})
  land_test_support()
  target_link_libraries(fuzz_${name} PRIVATE ${F_DEPS} land_test_support)
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/tests)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  if(F_CORPUS)
    file(APPEND ${PROJECT_BINARY_DIR}/fuzz_corpora.txt "fuzz_${name} ${F_CORPUS}\n")
  endif()
endfunction()

# land_shared_library(<target> <public-header>): the link settings of landreg
# and landtool. Only the names the public header declares are exported; the
# library never calls into the other one when a host loads both.
function(land_shared_library target header)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target})
  land_export_list(${header} ${list})
  if(WIN32)
    # landreg.dll, exporting the .def file's undecorated names only (stdcall
    # names lose their @N on i686, and the .def names resolve to the
    # decorated symbols without a warning), with the C and C++ run-time linked in.
    set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "lib")
    target_sources(${target} PRIVATE ${list}.def ${PROJECT_SOURCE_DIR}/src/ui/win32/common_controls.rc)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
      # The linker's import library names the undecorated exports, which a
      # program's stdcall calls (_Name@N) do not find: it is written anew.
      add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DDEF=${list}.def -DLIBS=${PROJECT_BINARY_DIR}/src
                -DNM=${LAND_MINGW_TRIPLET}-nm -DDLLTOOL=${LAND_MINGW_TRIPLET}-dlltool
                -DDLL=$<TARGET_FILE_NAME:${target}> -DOUT=$<TARGET_LINKER_FILE:${target}>
                -P ${PROJECT_SOURCE_DIR}/cmake/stdcall_implib.cmake
        VERBATIM)
    endif()
    land_windows_static_runtime(${target})
  else()
    # liblandreg.so.1.0.0, with the names liblandreg.so.1 and liblandreg.so.
    set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic -Wl,--version-script=${list}.map)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${list}.map)
  endif()
  if(NOT LAND_SANITIZE AND NOT LAND_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
