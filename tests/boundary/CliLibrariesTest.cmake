# Checks the shared libraries the velk program needs at start: libvelkx, the C
# library and its loader, and in a sanitizer build the sanitizers' run-times.
# The C++ run-time is linked into the program, since loading it was most of a
# command's start-up time.
#
# cmake -DREADELF=<readelf> -DVELK=<program> -DALLOWED=<regex> -P CliLibrariesTest.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var READELF VELK ALLOWED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CliLibrariesTest.cmake needs -D${var}=...")
  endif()
endforeach()
execute_process(COMMAND ${READELF} --dynamic ${VELK} RESULT_VARIABLE status
                OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} --dynamic ${VELK} failed (${status}): ${err}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" entries "${dynamic}")
set(needed)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" library "${entry}")
  list(APPEND needed ${library})
endforeach()
if(NOT "libvelkx.so.0" IN_LIST needed)
  message(FATAL_ERROR "velk does not need libvelkx.so.0; it needs: ${needed}")
endif()
foreach(library IN LISTS needed)
  if(NOT library MATCHES "^(${ALLOWED})$")
    message(FATAL_ERROR "velk needs ${library}; expected only libraries matching "
                        "'${ALLOWED}' (it needs: ${needed})")
  endif()
endforeach()
