# Runs `velk TYPED [--pos TYPED_POS]` and checks its sense count for each part
# of speech against Princeton's `wn WORD -over`, where POS is wn's name of the
# part of speech asked for; with EXPECT_NONE, checks that the word has no
# senses: status 1 and a message.
#   cmake -DVELK=<velk> -DWN=<wn> -DWORD=<word> -DTYPED=<as typed>
#         [-DPOS=<pos> -DTYPED_POS=<pos as typed>] [-DEXPECT_NONE=ON]
#         -P CliLookupTest.cmake
set(arguments ${TYPED})
if(POS)
  list(APPEND arguments --pos ${TYPED_POS})
endif()
execute_process(COMMAND ${VELK} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)

if(EXPECT_NONE)
  if(NOT status EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "no .*senses of '${WORD}'")
    message(FATAL_ERROR "velk ${arguments}: status ${status}, output '${out}', error '${err}'")
  endif()
  return()
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velk ${arguments}: status ${status}: ${err}")
endif()

execute_process(COMMAND ${WN} ${WORD} -over OUTPUT_VARIABLE overview RESULT_VARIABLE wn_status)
set(found 0)
foreach(pair noun:noun verb:verb adj:adjective adv:adverb)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 wn_name)
  list(GET pair 1 velk_name)
  set(expected 0)
  if((NOT POS OR POS STREQUAL wn_name)
     AND overview MATCHES "The ${wn_name} [^\n]* has ([0-9]+) senses?")
    set(expected ${CMAKE_MATCH_1})
  endif()
  set(actual 0)
  if(out MATCHES "(^|\n)${velk_name} [^\n]*: ([0-9]+) senses?\n")
    set(actual ${CMAKE_MATCH_2})
  endif()
  # Every sense is printed as a numbered line.
  string(REGEX MATCHALL "\n +[0-9]+\\. " numbered "\n${out}")
  list(LENGTH numbered lines)
  math(EXPR found "${found} + ${actual}")
  if(NOT actual EQUAL expected)
    message(FATAL_ERROR "velk ${arguments}: ${actual} ${velk_name} senses, wn says ${expected}\n"
                        "${out}")
  endif()
endforeach()
if(found EQUAL 0 OR NOT lines EQUAL found)
  message(FATAL_ERROR "velk ${arguments}: ${lines} numbered senses for ${found} counted\n${out}")
endif()
