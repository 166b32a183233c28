# The oracles: scripts that read a dictionary independently of the library
# (tests/oracle/) and write the figures tests compare with. Included by the
# test trees of the Linux and the Windows builds.

# Debian's python3 carries NLTK, the independent reader the oracles use.
find_program(VELK_ORACLE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(VELK_ORACLE_DIR ${CMAKE_CURRENT_LIST_DIR}/oracle)
set(VELK_SYSTEM_WORDNET /usr/share/wordnet CACHE PATH
    "The WordNet 3.0 folder the committed image is generated from")

# The dictionary the full image is made from, which the oracles read too.
if(VELK_WORDNET_DIR)
  set(VELK_ORACLE_DICT ${VELK_WORDNET_DIR})
else()
  set(VELK_ORACLE_DICT ${VELK_SYSTEM_WORDNET})
endif()

# velk_add_oracle_run(<name> ORACLE <script> DICT <folder> OUTPUT <file>)
# Runs an oracle script over a dictionary folder, writing its output file, as
# the ctest fixture <name>: tests that require it run after it.
function(velk_add_oracle_run name)
  cmake_parse_arguments(ARG "" "ORACLE;DICT;OUTPUT" "" ${ARGN})
  add_test(NAME ${name}
           COMMAND ${VELK_ORACLE_PYTHON} ${VELK_ORACLE_DIR}/${ARG_ORACLE} ${ARG_DICT} ${ARG_OUTPUT})
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 600)
endfunction()
