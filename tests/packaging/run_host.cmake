# Runs the example host in a fresh output folder.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PROGRAM} ${COMMUNE} ${OUT} WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "host: exit status ${rc}")
endif()
