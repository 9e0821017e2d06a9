# Checks that the plug-in library LIB exports exactly the symbols named in
# the version script MAP (its "global:" list). Run with cmake -P.
execute_process(COMMAND nm -D --defined-only ${LIB}
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND exported ${name})
endforeach()
list(SORT exported)

file(READ ${MAP} script)
string(REGEX REPLACE ".*global:(.*)local:.*" "\\1" globals "${script}")
string(REGEX MATCHALL "[A-Za-z_0-9]+" expected "${globals}")
list(SORT expected)

if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exported: ${exported}\nexpected: ${expected}")
endif()
list(LENGTH expected count)
message(STATUS "${count} exports as expected")
