# Runs brakkmarch-gesture on strokes.txt and compares its output with expected.txt, then
# checks the first and last line of --templates.
#   cmake -DTOOL=... -DDATA=... -P check_tool.cmake
execute_process(COMMAND ${TOOL} INPUT_FILE ${DATA}/strokes.txt OUTPUT_VARIABLE out ERROR_VARIABLE complaints
                RESULT_VARIABLE rc)
file(READ ${DATA}/expected.txt expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "brakkmarch-gesture printed\n${out}\ninstead of\n${expected}")
endif()
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a malformed line must make the exit status 1, got ${rc}")
endif()

execute_process(COMMAND ${TOOL} --templates OUTPUT_VARIABLE list RESULT_VARIABLE rc)
string(REGEX MATCHALL "[^\n]+" rows "${list}")
list(LENGTH rows count)
list(GET rows 0 first)
list(GET rows -1 last)
if(NOT rc EQUAL 0 OR NOT count EQUAL 42 OR NOT first STREQUAL "1\tLine\t0\t65" OR NOT last STREQUAL "42\theart1\t13\t36")
  message(FATAL_ERROR "--templates printed\n${list}")
endif()
