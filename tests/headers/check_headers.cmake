# Compiles, for each library, a C file and a C++ file against its public
# header. The C file initialises a PFN_<export> with every export (an
# incompatible pointer type is an error), as C89 and as C99, pedantic; the
# C++ file asserts that each PFN_<export> is exactly decltype(&<export>), as
# C++11 and C++20. A missing typedef fails the compile too.
file(MAKE_DIRECTORY ${OUT})
set(failed "")
foreach(lib landreg landtool)
  string(TOUPPER ${lib} LIB)
  set(c "#include \"${lib}.h\"\n\nvoid land_header_check(void);\nvoid land_header_check(void) {\n")
  set(cxx "#include \"${lib}.h\"\n#include <type_traits>\n\n")
  foreach(n ${${LIB}})
    string(APPEND c "  PFN_${n} p_${n} = ${n};\n")
    string(APPEND cxx "static_assert(std::is_same<PFN_${n}, decltype(&${n})>::value, \"PFN_${n}\");\n")
  endforeach()
  string(APPEND c "}\n")
  file(WRITE ${OUT}/${lib}_check.c "${c}")
  file(WRITE ${OUT}/${lib}_check.cpp "${cxx}")
  foreach(std c89 c99)
    execute_process(COMMAND ${C_COMPILER} -std=${std} -pedantic -Wall -Wextra -Werror -Wno-unused-variable
                            -I${INCLUDE} -c ${OUT}/${lib}_check.c -o ${OUT}/${lib}_${std}.o
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(rc)
      message("${lib}.h as ${std}:\n${out}")
      list(APPEND failed "${lib}.h/${std}")
    endif()
  endforeach()
  foreach(std c++11 c++20)
    execute_process(COMMAND ${CXX_COMPILER} -std=${std} -pedantic -Wall -Wextra -Werror
                            -I${INCLUDE} -fsyntax-only ${OUT}/${lib}_check.cpp
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(rc)
      message("${lib}.h as ${std}:\n${out}")
      list(APPEND failed "${lib}.h/${std}")
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "headers failed: ${failed}")
endif()
list(LENGTH LANDREG nreg)
list(LENGTH LANDTOOL ntool)
message("headers: ${nreg} landreg and ${ntool} landtool exports, each with its PFN_ type, as C89, C99, C++11 and C++20")
