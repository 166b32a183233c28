# Checks the shared libraries a program or library needs at start: only those
# matching ALLOWED, and REQUIRED among them when given.
#  - The velk program needs libvelkx, the C library and its loader; the C++
#    run-time is linked into it, since loading it was most of a command's
#    start-up time.
#  - libvelk and libvelkx need the C library (and libvelkx its maths) alone,
#    so that a C host or a Python interpreter loading them relocates no C++
#    run-time either.
# In a sanitizer build the sanitizers' run-times come along.
#
# cmake -DREADELF=<readelf> -DFILE=<program or library> -DALLOWED=<regex>
#       [-DREQUIRED=<library>] -P NeededLibrariesTest.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var READELF FILE ALLOWED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "NeededLibrariesTest.cmake needs -D${var}=...")
  endif()
endforeach()
execute_process(COMMAND ${READELF} --dynamic ${FILE} RESULT_VARIABLE status
                OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} --dynamic ${FILE} failed (${status}): ${err}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" entries "${dynamic}")
set(needed)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" library "${entry}")
  list(APPEND needed ${library})
endforeach()
if(REQUIRED AND NOT REQUIRED IN_LIST needed)
  message(FATAL_ERROR "${FILE} does not need ${REQUIRED}; it needs: ${needed}")
endif()
foreach(library IN LISTS needed)
  if(NOT library MATCHES "^(${ALLOWED})$")
    message(FATAL_ERROR "${FILE} needs ${library}; expected only libraries matching "
                        "'${ALLOWED}' (it needs: ${needed})")
  endif()
endforeach()
