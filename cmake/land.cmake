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

# land_gtest(<target> SOURCES ... DEPS ...): a GoogleTest executable registered with ctest.
# Tests that load the built libraries find them through LANDREG_SO / LANDTOOL_SO.
function(land_gtest target)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE ${T_DEPS} land_exports GTest::gtest GTest::gtest_main ${CMAKE_DL_LIBS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    LANDREG_SO="$<TARGET_FILE:landreg>" LANDTOOL_SO="$<TARGET_FILE:landtool>"
    LAND_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LANDHOST_EXE="$<TARGET_FILE:landhost>")
  add_dependencies(${target} landreg landtool landhost)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LC_ALL=C")
endfunction()

# land_scenario(<name> <file> [<file>...]): a landhost scenario run by ctest; several
# files run in order in one landhost.
function(land_scenario name file)
  add_test(NAME scenario.${name}
           COMMAND landhost --landreg $<TARGET_FILE:landreg> --landtool $<TARGET_FILE:landtool> ${file} ${ARGN}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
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
  target_link_libraries(fuzz_${name} PRIVATE ${F_DEPS} land_exports ${CMAKE_DL_LIBS})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(fuzz_${name} PRIVATE
    LANDREG_SO="$<TARGET_FILE:landreg>" LANDTOOL_SO="$<TARGET_FILE:landtool>")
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
    target_sources(${target} PRIVATE ${list}.def)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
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
