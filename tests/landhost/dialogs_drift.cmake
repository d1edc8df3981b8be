# Makes docs/dialogs.md again with landhost --describe and fails when the
# committed page differs from it.
#   cmake -DLANDHOST=<landhost> -DLANDREG=<lib> -DLANDTOOL=<lib> -DPAGE=<docs/dialogs.md> -DOUT=<file> -P dialogs_drift.cmake
execute_process(COMMAND ${LANDHOST} --landreg ${LANDREG} --landtool ${LANDTOOL} --describe ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "landhost --describe failed (${rc}):\n${out}${err}")
endif()
file(READ ${PAGE} committed)
file(READ ${OUT} made)
if(NOT committed STREQUAL made)
  execute_process(COMMAND diff -u ${PAGE} ${OUT} OUTPUT_VARIABLE d)
  message(FATAL_ERROR "docs/dialogs.md differs from what landhost --describe makes of the built libraries.\n"
          "If the forms changed on purpose, write the page anew (from the checkout):\n"
          "  build/rel/tools/landhost/landhost --describe docs/dialogs.md\n"
          "and commit it.\n${d}")
endif()
message(STATUS "docs/dialogs.md is what landhost --describe makes")
