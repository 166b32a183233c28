# velk_identify_release (cmake/VelkReleases.cmake) on the folders a user
# gives -DVELK_WORDNET_DIR: the edition's repository layout (src/yaml/ with
# LICENSE.md and WNDB_License.txt at its root) is the Open English WordNet
# 2025; a folder that does not exist, or a file, is refused saying so, and
# a folder of neither kind as before.
#
# cmake -DSOURCE=<source tree> -DFIXTURE=<edition in the repository layout>
#       -DWORK=<folder> -P IdentifyReleaseTest.cmake
# With -DFOLDER=<folder> it identifies that folder alone (a child run).
set(PROJECT_SOURCE_DIR ${SOURCE})
include(${SOURCE}/cmake/VelkReleases.cmake)
if(FOLDER)
  velk_identify_release(${FOLDER} found)
  message(STATUS "identified ${found_NAME} (${found_ID})")
  return()
endif()

# The repository: the fixture's src/, and the edition's two notices at the
# root, as the repository keeps them.
set(repository ${WORK}/repository)
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/src DESTINATION ${repository})
configure_file(${SOURCE}/OEWN-2025-LICENSE.md ${repository}/LICENSE.md COPYONLY)
configure_file(${SOURCE}/OEWN-2025-WNDB-LICENSE.txt ${repository}/WNDB_License.txt COPYONLY)
velk_identify_release(${repository} found)
if(NOT found_NAME STREQUAL "Open English WordNet 2025" OR NOT found_ID STREQUAL "oewn2025")
  message(FATAL_ERROR "the repository layout: '${found_NAME}' (${found_ID})")
endif()

# Each refused folder in a child run: its status and message.
file(WRITE ${WORK}/a-file "not a folder\n")
file(MAKE_DIRECTORY ${WORK}/empty)
foreach(case "absent;does not exist" "a-file;is not a folder"
             "empty;holds neither WordNet's database files")
  list(GET case 0 name)
  list(GET case 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DFOLDER=${WORK}/${name}
                          -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " text "${out}${err}")
  if(status EQUAL 0 OR NOT text MATCHES "${WORK}/${name} ${expected}")
    message(FATAL_ERROR "${name}: status ${status}, '${text}'")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
