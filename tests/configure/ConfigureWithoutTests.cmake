# Configures the project afresh with -DBUILD_TESTING=OFF and the test and
# benchmark packages hidden (CMAKE_DISABLE_FIND_PACKAGE_<name>: a REQUIRED
# find_package of one fails), and reads CMake's trace of that run: no
# find_package of GoogleTest, Google Benchmark or Boost, and no find_library
# of Princeton's libwordnet, may be called at all.
#
# cmake -DSOURCE=<source> -DWORK=<folder> -DGENERATOR=<generator> -P ConfigureWithoutTests.cmake
set(packages GTest benchmark Boost)
set(hidden)
foreach(package IN LISTS packages)
  list(APPEND hidden -DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON)
endforeach()
file(REMOVE_RECURSE ${WORK})
set(trace ${WORK}-trace.json)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
                        -DBUILD_TESTING=OFF ${hidden} --trace-expand --trace-format=json-v1
                        --trace-redirect=${trace}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the configuration with -DBUILD_TESTING=OFF failed:\n${output}${errors}")
endif()

# Each find call of the trace, as "command(arguments)".
file(STRINGS ${trace} lines REGEX "\"cmd\" *: *\"find_(package|library)\"")
set(calls)
foreach(line IN LISTS lines)
  string(JSON command GET "${line}" cmd)
  string(JSON count LENGTH "${line}" args)
  set(arguments)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON argument GET "${line}" args ${i})
      list(APPEND arguments "${argument}")
    endforeach()
  endif()
  list(APPEND calls "${command}(${arguments})")
endforeach()
list(LENGTH calls found)
if(found EQUAL 0)
  message(FATAL_ERROR "the trace ${trace} holds no find call: it was not read right")
endif()
set(wrong)
foreach(call IN LISTS calls)
  if(call MATCHES "^find_package\\((GTest|benchmark|Boost)[;)]" OR
     call MATCHES "^find_library\\(.*;wordnet[;)]")
    list(APPEND wrong "${call}")
  endif()
endforeach()
if(wrong)
  list(JOIN wrong "\n  " wrong)
  message(FATAL_ERROR "-DBUILD_TESTING=OFF still looks for a test or benchmark package:\n  ${wrong}")
endif()
message(STATUS "${found} find calls, none for GoogleTest, Google Benchmark, Boost or libwordnet")
file(REMOVE_RECURSE ${WORK} ${trace})
