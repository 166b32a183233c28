# The drift check must notice a change to any of the image's four files.
# Copies the files the build made of DICT (in MADE) to a folder of
# "committed" files and runs the check (CHECK) on it as copied, which must
# pass, then with each file edited and with each file missing, which must fail
# naming that file and the command that regenerates it.
#
# cmake -DVELKGEN=<program> -DDICT=<folder> -DMADE=<folder> -DWORK=<folder>
#       -DCHECK=<script> -P DriftCheckTest.cmake
set(names VelkAll.cpp VelkSummary.h VelkLinks.cpp VelkExtra.cpp)
set(committed ${WORK}/committed)
file(REMOVE_RECURSE ${WORK})
foreach(name IN LISTS names)
  file(COPY ${MADE}/${name} DESTINATION ${committed})
endforeach()

# Runs the check; sets check_status and check_text (its messages, every run
# of white space made one space, since CMake wraps long messages).
function(run_check)
  execute_process(COMMAND ${CMAKE_COMMAND} -DVELKGEN=${VELKGEN} -DDICT=${DICT}
                          -DCOMMITTED=${committed} -DOUTPUT=${WORK}/current -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " text "${out}${err}")
  set(check_status ${status} PARENT_SCOPE)
  set(check_text "${text}" PARENT_SCOPE)
endfunction()

run_check()
if(NOT check_status EQUAL 0)
  message(FATAL_ERROR "the check fails on the files the build made: ${check_text}")
endif()

set(fix "regenerate it: ${VELKGEN} --input ${DICT} --output ${committed}")
foreach(name IN LISTS names)
  file(READ ${committed}/${name} original)
  foreach(change edited missing)
    if(change STREQUAL "edited")
      file(APPEND ${committed}/${name} "// edited\n")
    else()
      file(REMOVE ${committed}/${name})
    endif()
    run_check()
    file(WRITE ${committed}/${name} "${original}")
    if(check_status EQUAL 0)
      message(FATAL_ERROR "the check passes with ${name} ${change}")
    endif()
    foreach(expected "${committed}/${name} is not what velkgen makes of ${DICT}" "${fix}")
      string(FIND "${check_text}" "${expected}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "with ${name} ${change}, the check does not say '${expected}': "
                            "${check_text}")
      endif()
    endforeach()
  endforeach()
endforeach()
