# Checks the library search paths (RUNPATH and RPATH) of every program and
# shared library in the build tree: each entry is an absolute folder or one
# under $ORIGIN. An empty entry has the dynamic loader search the working
# directory, and a relative one a folder under it, so that a library planted
# there (a libc.so.6 in the folder a user runs the program from) would be
# loaded in place of the real one.
#
# The folders other tests work in (SKIP, a regular expression) are left out:
# what they build is a host's, and it may be half written while this runs.
#
# cmake -DREADELF=<readelf> -DBUILD_DIR=<build tree> [-DSKIP=<regex>] -P RunPathsTest.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var READELF BUILD_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunPathsTest.cmake needs -D${var}=...")
  endif()
endforeach()

# The linked files: ELF files that are not object files or archives, outside
# CMake's own folders of objects.
file(GLOB_RECURSE candidates LIST_DIRECTORIES false ${BUILD_DIR}/*)
list(FILTER candidates EXCLUDE REGEX "/CMakeFiles/|[.](o|a|cpp|h|c|txt|cmake|py|json|ninja)$")
if(SKIP)
  list(FILTER candidates EXCLUDE REGEX "${SKIP}")
endif()
set(linked)
foreach(file IN LISTS candidates)
  if(EXISTS ${file} AND NOT IS_SYMLINK ${file})
    file(READ ${file} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND linked ${file})
    endif()
  endif()
endforeach()
if(NOT linked)
  message(FATAL_ERROR "no programs or libraries found under ${BUILD_DIR}")
endif()

set(faults)
set(checked 0)
foreach(file IN LISTS linked)
  execute_process(COMMAND ${READELF} --dynamic ${file} RESULT_VARIABLE status
                  OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} --dynamic ${file} failed (${status}): ${err}")
  endif()
  math(EXPR checked "${checked} + 1")
  string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^\n]*\\[[^]\n]*\\]" entries "${dynamic}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\\[([^]]*)\\]$" "\\1" path "${entry}")
    # Split on ':' by hand: a list would drop the empty entries.
    while(TRUE)
      string(FIND "${path}" ":" end)
      if(end EQUAL -1)
        set(folder "${path}")
      else()
        string(SUBSTRING "${path}" 0 ${end} folder)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${path}" ${end} -1 path)
      endif()
      if(NOT folder MATCHES "^(/|\\$ORIGIN(/|$)|\\$\\{ORIGIN\\}(/|$))")
        list(APPEND faults "${file}: '${folder}' in ${entry}")
      endif()
      if(end EQUAL -1)
        break()
      endif()
    endwhile()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "empty or relative library search paths:\n  ${listed}")
endif()
message(STATUS "${checked} programs and libraries, every search path absolute or under $ORIGIN")
