# Runs the velk program once and checks its exit status and output.
#
# cmake -DVELK=<program> -DEXIT=<status> (-DOUTPUT=<regex> | -DTO=<file>)
#       [-DERROR=<regex>] -P RunCli.cmake -- <arguments of velk>...
include(${CMAKE_CURRENT_LIST_DIR}/ScriptArguments.cmake)
if(DEFINED TO)
  execute_process(COMMAND ${VELK} ${ARGS} RESULT_VARIABLE status OUTPUT_FILE ${TO}
                  ERROR_VARIABLE err)
  set(out "(sent to ${TO})")
else()
  execute_process(COMMAND ${VELK} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
endif()
set(report "velk ${ARGS}: exit ${status}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT status STREQUAL EXIT)
  message(FATAL_ERROR "expected exit ${EXIT}; ${report}")
endif()
if(NOT DEFINED TO AND NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "stdout does not match '${OUTPUT}'; ${report}")
endif()
if(DEFINED ERROR AND NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "stderr does not match '${ERROR}'; ${report}")
endif()
