# The releases a build compiles in, told apart by their folders.
#
# The releases kept in sources/, by short name: VELK_SOURCE_<id> is the
# folder velkgen reads.
set(VELK_SOURCES_DIR ${PROJECT_SOURCE_DIR}/sources)
set(VELK_SOURCE_wn30 ${VELK_SOURCES_DIR}/wordnet-3.0/dict)
set(VELK_SOURCE_wn31 ${VELK_SOURCES_DIR}/wordnet-3.1/dict)
set(VELK_SOURCE_oewn2025 ${VELK_SOURCES_DIR}/oewn-2025)
set(VELK_SOURCE_IDS wn30 wn31 oewn2025)
#
# velk_identify_release(<folder> <prefix>)
# Sets, in the caller's scope:
#   <prefix>_NAME     the release as its files name it: "WordNet 3.0" (the
#                     licence lines of data.noun), or "Open English WordNet
#                     2025" for the edition's YAML, whose notices are that
#                     edition's: a copy's folder (yaml/ and LICENSE.md) or
#                     the edition's repository (src/yaml/ and LICENSE.md)
#   <prefix>_ID       the short name in library, package and option names:
#                     wn30, wn31, oewn2025
#   <prefix>_NOTICES  the notices every copy of the release carries, as this
#                     source keeps them: WORDNET-LICENSE (3.0),
#                     WORDNET-3.1-LICENSE, OEWN-2025-LICENSE.md with
#                     OEWN-2025-WNDB-LICENSE.txt (the edition's two)
# A folder that does not exist, one of neither kind, or a release whose
# notices this source does not keep, stops the configuration with the
# reason.
function(velk_identify_release folder prefix)
  set(source ${PROJECT_SOURCE_DIR})
  if(NOT IS_DIRECTORY ${folder})
    if(EXISTS ${folder})
      message(FATAL_ERROR "${folder} is not a folder: give the folder of a WordNet release's "
                          "database files or of the Open English WordNet's YAML")
    endif()
    message(FATAL_ERROR "${folder} does not exist: give the folder of a WordNet release's "
                        "database files or of the Open English WordNet's YAML")
  endif()
  if(EXISTS ${folder}/data.noun)
    file(READ ${folder}/data.noun header LIMIT 4000)
    string(REGEX MATCH "WordNet ([0-9]+)\\.([0-9]+)" name "${header}")
    if(NOT name)
      message(FATAL_ERROR "${folder}/data.noun names no WordNet release in its licence lines")
    endif()
    set(id wn${CMAKE_MATCH_1}${CMAKE_MATCH_2})
    if(id STREQUAL "wn30")
      set(notices ${source}/WORDNET-LICENSE)
    else()
      set(notices ${source}/WORDNET-${CMAKE_MATCH_1}.${CMAKE_MATCH_2}-LICENSE)
    endif()
  elseif((IS_DIRECTORY ${folder}/yaml OR IS_DIRECTORY ${folder}/src/yaml)
         AND EXISTS ${folder}/LICENSE.md)
    set(name "Open English WordNet 2025")
    set(id oewn2025)
    set(notices ${source}/OEWN-2025-LICENSE.md ${source}/OEWN-2025-WNDB-LICENSE.txt)
    # The notices kept here must be the folder's own.
    foreach(pair "LICENSE.md;OEWN-2025-LICENSE.md" "WNDB_License.txt;OEWN-2025-WNDB-LICENSE.txt")
      list(GET pair 0 theirs)
      list(GET pair 1 ours)
      file(SHA256 ${folder}/${theirs} their_hash)
      file(SHA256 ${source}/${ours} our_hash)
      if(NOT their_hash STREQUAL our_hash)
        message(FATAL_ERROR "${folder}/${theirs} is not ${ours}: another edition's notices "
                            "belong in this source before it is compiled in")
      endif()
    endforeach()
  else()
    message(FATAL_ERROR "${folder} holds neither WordNet's database files (data.noun, ...) nor "
                        "the Open English WordNet's YAML (yaml/ or src/yaml/, with LICENSE.md)")
  endif()
  foreach(notice IN LISTS notices)
    if(NOT EXISTS ${notice})
      message(FATAL_ERROR "${name} (${folder}): its notice ${notice} is not in this source")
    endif()
  endforeach()
  set(${prefix}_NAME "${name}" PARENT_SCOPE)
  set(${prefix}_ID ${id} PARENT_SCOPE)
  set(${prefix}_NOTICES ${notices} PARENT_SCOPE)
endfunction()

# velk_identify_extra_releases(<releases>)
# Identifies each release of VELK_RELEASES, a short name of VELK_SOURCE_IDS
# (the folder of sources/) or a folder, and sets, in the caller's scope,
# VELK_EXTRA_RELEASES (their short names, in the order given) and, for each
# short name <id>, VELK_RELEASE_<id>_DIR, _NAME, _NOTICES and _UPPER (the
# short name in capitals, for the Windows names). A release given twice, or
# the main one again, stops the configuration.
function(velk_identify_extra_releases folders)
  set(ids)
  foreach(folder IN LISTS folders)
    if(folder IN_LIST VELK_SOURCE_IDS)
      set(folder ${VELK_SOURCE_${folder}})
    endif()
    get_filename_component(folder ${folder} ABSOLUTE)
    velk_identify_release(${folder} release)
    if(release_ID STREQUAL VELK_RELEASE_ID OR release_ID IN_LIST ids)
      message(FATAL_ERROR "VELK_RELEASES: ${release_NAME} (${folder}) is built already")
    endif()
    list(APPEND ids ${release_ID})
    string(TOUPPER ${release_ID} upper)
    set(VELK_RELEASE_${release_ID}_DIR ${folder} PARENT_SCOPE)
    set(VELK_RELEASE_${release_ID}_NAME "${release_NAME}" PARENT_SCOPE)
    set(VELK_RELEASE_${release_ID}_NOTICES ${release_NOTICES} PARENT_SCOPE)
    set(VELK_RELEASE_${release_ID}_UPPER ${upper} PARENT_SCOPE)
  endforeach()
  set(VELK_EXTRA_RELEASES ${ids} PARENT_SCOPE)
endfunction()

# velk_identify_languages(<folder>)
# The Open Multilingual Wordnet's folder of <project>/wn-data-<lang>.tab
# files: <folder> itself, or its wns/ (the repository's layout). Sets, in
# the caller's scope, VELK_LANGUAGES (true when a folder is given),
# VELK_LANGUAGES_TAB_DIR, VELK_LANGUAGES_INPUTS (every tab file, licence
# and citation velkgen reads) and VELK_LANGUAGES_PROJECTS (the project
# folders, whose notices go with libvelkl). An empty <folder> sets
# VELK_LANGUAGES false; one with no tab file stops the configuration.
function(velk_identify_languages folder)
  if(folder STREQUAL "")
    set(VELK_LANGUAGES FALSE PARENT_SCOPE)
    return()
  endif()
  get_filename_component(folder ${folder} ABSOLUTE)
  if(IS_DIRECTORY ${folder}/wns)
    set(folder ${folder}/wns)
  endif()
  file(GLOB tabs ${folder}/*/wn-data-*.tab)
  if(NOT tabs)
    message(FATAL_ERROR "VELK_LANGUAGES_DIR: ${folder} holds no <project>/wn-data-<lang>.tab "
                        "file of the Open Multilingual Wordnet")
  endif()
  set(inputs ${tabs})
  set(projects)
  foreach(tab IN LISTS tabs)
    get_filename_component(project ${tab} DIRECTORY)
    if(NOT project IN_LIST projects)
      list(APPEND projects ${project})
      foreach(notice LICENSE citation.bib)
        if(EXISTS ${project}/${notice})
          list(APPEND inputs ${project}/${notice})
        endif()
      endforeach()
    endif()
  endforeach()
  set(VELK_LANGUAGES TRUE PARENT_SCOPE)
  set(VELK_LANGUAGES_TAB_DIR ${folder} PARENT_SCOPE)
  set(VELK_LANGUAGES_INPUTS ${inputs} PARENT_SCOPE)
  set(VELK_LANGUAGES_PROJECTS ${projects} PARENT_SCOPE)
endfunction()
