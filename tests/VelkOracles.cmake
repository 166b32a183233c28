# The oracles: scripts that read a dictionary independently of the library
# (tests/oracle/) and write the figures tests compare with. Included by the
# test trees of the Linux and the Windows builds.

# Debian's python3 carries NLTK, the independent reader the oracles use.
find_program(VELK_ORACLE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(VELK_ORACLE_DIR ${CMAKE_CURRENT_LIST_DIR}/oracle)

# The dictionary the full image is made from (VELK_DICT: Princeton's
# WordNet 3.0 in sources/, or VELK_WORDNET_DIR), which the oracles read too.
set(VELK_ORACLE_DICT ${VELK_DICT})
# Whether that is WordNet 3.0 from sources/, whose texts some tests expect.
set(VELK_ORACLE_IS_WORDNET30 OFF)
if(VELK_ORACLE_DICT STREQUAL VELK_SOURCE_wn30)
  set(VELK_ORACLE_IS_WORDNET30 ON)
endif()

# A test whose peer cannot read the release exits with this status after
# printing why, and counts as skipped (tests/oracle/wordnet_reader.py).
set(VELK_SKIP_STATUS 77)

# The release compiled in, as its data files' licence lines name it
# ("WordNet 3.0"), empty for a folder in another format; tests whose
# expected texts are one release's check that one only.
set(VELK_ORACLE_RELEASE "")
set(VELK_PEER_SKIP_REASON "")
if(NOT EXISTS ${VELK_ORACLE_DICT}/data.noun)
  # The reason every test over NLTK's reader or wn gives, empty where they
  # read the release.
  set(VELK_PEER_SKIP_REASON
      "NLTK's WordNet reader and Debian's wn read WordNet's database files, and \
${VELK_ORACLE_DICT} holds none: this release is checked against its own reading instead")
else()
  file(READ ${VELK_ORACLE_DICT}/data.noun velk_data_header LIMIT 4000)
  string(REGEX MATCH "WordNet [0-9]+\\.[0-9]+" VELK_ORACLE_RELEASE "${velk_data_header}")
endif()

# Whether the release's folder holds the example sentences of verb senses
# (sents.vrb with sentidx.vrb, which WordNet 3.1 leaves out): 1 or 0, for
# the tests of what the companion library answers from them.
set(VELK_ORACLE_SENTENCES 0)
if(EXISTS ${VELK_ORACLE_DICT}/sents.vrb AND EXISTS ${VELK_ORACLE_DICT}/sentidx.vrb)
  set(VELK_ORACLE_SENTENCES 1)
endif()

# The folder Debian's wn reads the release from: the release's own, or, where
# it lacks the exception lists or cntlist.rev that wn opens (WordNet 3.1), a
# copy with empty lists and the counts of its index.sense. Empty for a folder
# wn cannot read at all.
set(VELK_WN_DICT "")
if(VELK_PEER_SKIP_REASON)
elseif(EXISTS ${VELK_ORACLE_DICT}/noun.exc AND EXISTS ${VELK_ORACLE_DICT}/cntlist.rev)
  set(VELK_WN_DICT ${VELK_ORACLE_DICT})
else()
  set(VELK_WN_DICT ${PROJECT_BINARY_DIR}/tests/wn-dict)
  execute_process(COMMAND ${VELK_ORACLE_PYTHON} ${VELK_ORACLE_DIR}/wordnet_reader.py --wn-folder
                          ${VELK_ORACLE_DICT} ${VELK_WN_DICT} COMMAND_ERROR_IS_FATAL ANY)
endif()

# velk_skip_test(<name> <reason>)
# A test that prints its reason and is counted as skipped: in the place of
# checks whose peer cannot read the release, or whose texts are another
# release's.
function(velk_skip_test name reason)
  add_test(NAME ${name} COMMAND ${VELK_ORACLE_PYTHON} -c
                                "import sys; print('skipped: ' + sys.argv[1]); sys.exit(${VELK_SKIP_STATUS})"
                                "${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${VELK_SKIP_STATUS})
endfunction()

# velk_add_oracle_run(<name> ORACLE <script> DICT <folder> OUTPUT <file>)
# Runs an oracle script over a dictionary folder, writing its output file, as
# the ctest fixture <name>: tests that require it run after it.
function(velk_add_oracle_run name)
  cmake_parse_arguments(ARG "" "ORACLE;DICT;OUTPUT" "" ${ARGN})
  add_test(NAME ${name}
           COMMAND ${VELK_ORACLE_PYTHON} ${VELK_ORACLE_DIR}/${ARG_ORACLE} ${ARG_DICT} ${ARG_OUTPUT})
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 600
                                           SKIP_RETURN_CODE ${VELK_SKIP_STATUS})
endfunction()
