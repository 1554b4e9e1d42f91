# LAUNCHER: the emulator in a cross build, or empty.
# Runs solitaire-solve on three FreeCell deals around the one that cannot be won and checks its lines.
execute_process(COMMAND ${LAUNCHER} ${SOLVE} --game freecell --deals 11981-11983 RESULT_VARIABLE status OUTPUT_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "solitaire-solve failed (${status}):\n${output}")
endif()
foreach(line "deal 11981: solved, [0-9]+ moves\n" "deal 11982: impossible\n" "deal 11983: solved, [0-9]+ moves\n"
             "solved 2, impossible 1, unknown 0 of 3 in [0-9.]+ s\n")
  if(NOT output MATCHES "${line}")
    message(FATAL_ERROR "no line \"${line}\" in:\n${output}")
  endif()
endforeach()
execute_process(COMMAND ${LAUNCHER} ${SOLVE} --game tripeaks --layout 1 --deals 2-1 RESULT_VARIABLE status ERROR_VARIABLE error)
if(status EQUAL 0 OR NOT error MATCHES "--deals takes A-B")
  message(FATAL_ERROR "a backwards range was not refused (${status}): ${error}")
endif()
