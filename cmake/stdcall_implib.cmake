# The import library of a 32-bit DLL whose stdcall exports carry no @N (the
# DLL is linked with --kill-at): a C or C++ program calls such an export by
# its decorated name (_Name@N), which the import library must map to the
# DLL's undecorated one. The decorated names are read from the objects the
# DLL was linked from; dlltool -k writes the import library.
#   cmake -DDEF=<name.def> -DLIBS=<dir with the static libraries> -DNM=<nm> -DDLLTOOL=<dlltool>
#         -DDLL=<name.dll> -DOUT=<libname.dll.a> -P stdcall_implib.cmake
file(STRINGS ${DEF} lines)
list(SUBLIST lines 2 -1 names)
file(GLOB_RECURSE archives ${LIBS}/*.a)
list(FILTER archives EXCLUDE REGEX "\\.dll\\.a$")
execute_process(COMMAND ${NM} -g --defined-only ${archives} OUTPUT_VARIABLE symbols ERROR_QUIET)
set(def "LIBRARY ${DLL}\nEXPORTS\n")
foreach(line ${names})
  string(STRIP "${line}" name)
  string(REGEX MATCH " _${name}@[0-9]+\n" found "${symbols}")
  if(NOT found)
    message(FATAL_ERROR "no stdcall symbol for the export ${name}")
  endif()
  string(STRIP "${found}" found)
  string(SUBSTRING "${found}" 1 -1 found)
  string(APPEND def "  ${found}\n")
endforeach()
get_filename_component(dir ${OUT} DIRECTORY)
file(WRITE ${dir}/${DLL}.decorated.def "${def}")
execute_process(COMMAND ${DLLTOOL} -k -d ${dir}/${DLL}.decorated.def -D ${DLL} -l ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${DLLTOOL} failed for ${DLL}")
endif()
