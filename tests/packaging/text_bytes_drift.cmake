# Makes docs/text-bytes.md again and fails when the committed page differs,
# or when examples/host/host.c does not hold the page's C table.
#   cmake -DMAKER=<text_bytes_page> -DPAGE=<docs/text-bytes.md> -DHOST=<host.c> -DOUT=<file> -P text_bytes_drift.cmake
execute_process(COMMAND ${MAKER} ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "text_bytes_page failed (${rc}):\n${out}${err}")
endif()
file(READ ${OUT} made)
file(READ ${PAGE} committed)
if(NOT committed STREQUAL made)
  execute_process(COMMAND diff -u ${PAGE} ${OUT} OUTPUT_VARIABLE d)
  message(FATAL_ERROR "docs/text-bytes.md differs from what text_bytes_page makes of the code's tables.\n"
          "Write it anew (from the checkout):\n  ${MAKER} ${PAGE}\nand commit it.\n${d}")
endif()
string(REGEX MATCH "```c\n([^`]*)```" block "${made}")
set(table "${CMAKE_MATCH_1}")
file(READ ${HOST} host)
string(FIND "${host}" "${table}" at)
if(table STREQUAL "" OR at EQUAL -1)
  message(FATAL_ERROR "examples/host/host.c does not hold the C table of docs/text-bytes.md:\n${table}")
endif()
message(STATUS "docs/text-bytes.md is what text_bytes_page makes, and host.c holds its table")
