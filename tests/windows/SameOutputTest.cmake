# Runs a Windows program (under the emulator) and the native program of the
# same source with the same arguments; their exit status, standard output and
# standard error must be the same bytes.
#
# cmake -DNAME=<test name> -DEMULATOR=<command|args> -DWINDOWS_PROGRAM=<exe>
#       -DNATIVE_PROGRAM=<program> [-DWINDOWS_OPTIONS=<args|...>]
#       -P SameOutputTest.cmake -- <arguments>...
# WINDOWS_OPTIONS go before the arguments of the Windows program only.
include(${CMAKE_CURRENT_LIST_DIR}/../support/ScriptArguments.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" windows_options "${WINDOWS_OPTIONS}")

# execute_process drops the CR of a CR LF from a captured text: the outputs
# are compared as files.
set(windows ${CMAKE_CURRENT_BINARY_DIR}/${NAME}-windows)
set(native ${CMAKE_CURRENT_BINARY_DIR}/${NAME}-native)
execute_process(COMMAND ${emulator} ${WINDOWS_PROGRAM} ${windows_options} ${ARGS}
                RESULT_VARIABLE windows_status
                OUTPUT_FILE ${windows}.out ERROR_FILE ${windows}.err)
execute_process(COMMAND ${NATIVE_PROGRAM} ${ARGS} RESULT_VARIABLE native_status
                OUTPUT_FILE ${native}.out ERROR_FILE ${native}.err)
if(NOT windows_status STREQUAL native_status)
  message(FATAL_ERROR "velk ${ARGS}: exit ${windows_status} under Wine, ${native_status} natively")
endif()
foreach(stream out err)
  file(READ ${windows}.${stream} windows_bytes HEX)
  file(READ ${native}.${stream} native_bytes HEX)
  if(NOT windows_bytes STREQUAL native_bytes)
    message(FATAL_ERROR "velk ${ARGS}: the Windows program's std${stream} differs from the "
                        "native one's; compare ${windows}.${stream} with ${native}.${stream}")
  endif()
endforeach()
file(SIZE ${native}.out out_size)
file(SIZE ${native}.err err_size)
if(out_size EQUAL 0 AND err_size EQUAL 0)
  message(FATAL_ERROR "velk ${ARGS} printed nothing")
endif()
