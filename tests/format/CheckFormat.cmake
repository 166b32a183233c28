# cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<folder> -P CheckFormat.cmake
# Runs clang-format --dry-run --Werror with the repository's .clang-format
# over every C and C++ source of the source folders (found when the test
# runs, so that a file added since the configuration is checked too) and
# fails naming each file it would change, with the command that fixes them.

set(folders include src companion cli tools bench examples python tests)
set(patterns)
foreach(folder IN LISTS folders)
  foreach(extension c cpp cc h hpp)
    list(APPEND patterns ${SOURCE_DIR}/${folder}/*.${extension})
  endforeach()
endforeach()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${patterns})
list(SORT files)
list(LENGTH files count)
if(count LESS 50)
  message(FATAL_ERROR "${count} C and C++ sources under ${SOURCE_DIR}: not the source tree")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "(^|\n)[^\n:]+:[0-9]+:[0-9]+: error" found "${errors}")
  list(TRANSFORM found REPLACE "^\n?([^\n:]+):[0-9]+:[0-9]+: error$" "\\1")
  list(REMOVE_DUPLICATES found)
  list(JOIN found " " named)
  message(FATAL_ERROR "${version}: these sources are not laid out as .clang-format says "
                      "(fix with: clang-format -i ${named}):\n${errors}")
endif()
message(STATUS "${version}: ${count} C and C++ sources as .clang-format lays them out")
