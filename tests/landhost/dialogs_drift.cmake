# Makes docs/dialogs.md again with landhost --describe and fails when a form
# of the sources is missing from it, or when the committed page differs.
#   cmake -DLANDHOST=<landhost> -DLANDREG=<lib> -DLANDTOOL=<lib> -DSRC=<src> -DPAGE=<docs/dialogs.md>
#         -DOUT=<file> -P dialogs_drift.cmake
execute_process(COMMAND ${LANDHOST} --landreg ${LANDREG} --landtool ${LANDTOOL} --describe ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "landhost --describe failed (${rc}):\n${out}${err}")
endif()
file(READ ${OUT} made)
# Every form class the subsystems make: Form("TF...") or BookDialog("TF...").
# The dialog layer's own input box is the input dialog of the automation
# (LANDUI_INPUT), not a form of its own there.
file(GLOB_RECURSE sources ${SRC}/*.cpp ${SRC}/*.h)
list(FILTER sources EXCLUDE REGEX "^${SRC}/ui/")
set(missing "")
foreach(f ${sources})
  file(STRINGS ${f} lines REGEX "(Form|BookDialog)\\(\"T[A-Za-z0-9_]+\"")
  foreach(l ${lines})
    string(REGEX MATCHALL "(Form|BookDialog)\\(\"T[A-Za-z0-9_]+\"" calls "${l}")
    foreach(c ${calls})
      string(REGEX REPLACE ".*\\(\"(T[A-Za-z0-9_]+)\"" "\\1" cls "${c}")
      string(FIND "${made}" "\n### ${cls}\n" at)
      if(at EQUAL -1)
        list(APPEND missing ${cls})
      endif()
    endforeach()
  endforeach()
endforeach()
if(missing)
  list(REMOVE_DUPLICATES missing)
  message(FATAL_ERROR "landhost --describe did not reach these forms: ${missing}\n"
          "Add the export that opens each to tools/landhost/describe_plan.cpp.")
endif()
# Every form the page lists links its picture: it must be there.
get_filename_component(docs ${PAGE} DIRECTORY)
string(REGEX MATCHALL "\n### T[A-Za-z0-9_]+\n" headings "${made}")
set(unpictured "")
foreach(h ${headings})
  string(STRIP "${h}" h)
  string(REPLACE "### " "" cls "${h}")
  if(NOT EXISTS ${docs}/dialogs/${cls}.png)
    list(APPEND unpictured ${cls})
  endif()
endforeach()
if(unpictured)
  message(FATAL_ERROR "docs/dialogs.md links pictures that are missing from docs/dialogs/: ${unpictured}\n"
          "Take them with scripts/dialog-pictures.sh FORM... (scripts/show-dialog.sh --list names the forms).")
endif()
file(READ ${PAGE} committed)
if(NOT committed STREQUAL made)
  execute_process(COMMAND diff -u ${PAGE} ${OUT} OUTPUT_VARIABLE d)
  message(FATAL_ERROR "docs/dialogs.md differs from what landhost --describe makes of the built libraries.\n"
          "If the forms changed on purpose, write the page anew (from the checkout):\n"
          "  ${LANDHOST} --describe ${PAGE}\n"
          "and commit it.\n${d}")
endif()
message(STATUS "docs/dialogs.md is what landhost --describe makes")
