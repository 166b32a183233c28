# Files of two runs must not build together. Runs the generator twice on
# DICT, once on every part of speech and once on the nouns and verbs alone,
# then compiles each module beside the summary header of its own run, which
# must pass, and beside the other run's, which must fail with the message
# that names the module and tells to run velkgen again.
#
# cmake -DVELKGEN=<program> -DDICT=<folder> -DWORK=<folder> -DCXX=<compiler>
#       -DSTD=<standard flag> -DSOURCE=<project folder>
#       -DIDENTIFY=<folder of the build's VelkIdentify.h> -P MismatchedSetTest.cmake
file(REMOVE_RECURSE ${WORK})
foreach(run all nouns)
  set(pos_args)
  if(run STREQUAL "nouns")
    set(pos_args --pos noun,verb)
  endif()
  execute_process(COMMAND ${VELKGEN} --input ${DICT} --output ${WORK}/${run} ${pos_args} --quiet
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "velkgen failed on ${DICT} (${run}): ${err}")
  endif()
endforeach()

set(include_flags -I${SOURCE}/src -I${SOURCE}/include -I${IDENTIFY})

# Each case: the module, the run it comes from, the run of the summary header
# beside it, and the message the compiler must give ("compiles" for none).
set(refusal "come from different runs of velkgen: run velkgen again")
set(cases
    "VelkAll.cpp|all|all|compiles"
    "VelkLinks.cpp|all|all|compiles"
    "VelkAll.cpp|nouns|nouns|compiles"
    "VelkAll.cpp|all|nouns|VelkAll.cpp and VelkSummary.h ${refusal}"
    "VelkAll.cpp|nouns|all|VelkAll.cpp and VelkSummary.h ${refusal}"
    "VelkLinks.cpp|all|nouns|VelkLinks.cpp and VelkSummary.h ${refusal}"
    "VelkLinks.cpp|nouns|all|VelkLinks.cpp and VelkSummary.h ${refusal}")
set(k 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 module)
  list(GET fields 1 module_run)
  list(GET fields 2 summary_run)
  list(GET fields 3 expected)
  # The module's quoted include finds the summary header in its own folder.
  set(mixed ${WORK}/case-${k})
  math(EXPR k "${k} + 1")
  file(COPY ${WORK}/${module_run}/${module} ${WORK}/${summary_run}/VelkSummary.h
       DESTINATION ${mixed})
  execute_process(COMMAND ${CXX} ${STD} -fsyntax-only ${include_flags} ${mixed}/${module}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(what "${module} of the ${module_run} run beside the summary header of the ${summary_run} run")
  if(expected STREQUAL "compiles")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${what} does not compile: ${out}${err}")
    endif()
  else()
    string(FIND "${out}${err}" "${expected}" at)
    if(status EQUAL 0 OR at EQUAL -1)
      message(FATAL_ERROR "${what} must fail with '${expected}'; status ${status}: ${out}${err}")
    endif()
  endif()
endforeach()
