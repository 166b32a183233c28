# Regenerates the image from DICT into OUTPUT and fails on any byte that
# differs from the committed files in COMMITTED: the data module, its summary
# header, the links module and the companion's module.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${VELKGEN} --input ${DICT} --output ${OUTPUT} --quiet
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velkgen failed on ${DICT}")
endif()
foreach(name VelkAll.cpp VelkSummary.h VelkLinks.cpp VelkExtra.cpp)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name}
                          ${COMMITTED}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${COMMITTED}/${name} is not what velkgen makes of ${DICT}; "
                        "regenerate it: ${VELKGEN} --input ${DICT} --output ${COMMITTED}")
  endif()
endforeach()
