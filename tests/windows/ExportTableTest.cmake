# Checks a Windows DLL's or program's tables as objdump prints them.
#
# cmake -DOBJDUMP=<objdump> -DFILE=<file> [-DDLL_NAME=<name>] -DEXPORTS=<a|b|...>
#       -DIMPORTS=<regex> -P ExportTableTest.cmake
#
# The export table, when DLL_NAME is given, must carry that name and exactly
# the names EXPORTS lists, each undecorated; without DLL_NAME the file must
# export nothing. Every DLL the import table names must match IMPORTS.
execute_process(COMMAND ${OBJDUMP} -p ${FILE} RESULT_VARIABLE status OUTPUT_VARIABLE dump)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${FILE} failed")
endif()

# The export table: "Name ... <dll>", then "[Ordinal/Name Pointer] Table"
# with one "\t[ n] name" line per export.
set(exported)
set(dll_name)
string(REGEX MATCH "The Export Tables.*" export_part "${dump}")
if(export_part)
  string(REGEX MATCH "\nName[ \t]+[0-9a-fA-F]+ ([^\n]*)" _ "${export_part}")
  set(dll_name "${CMAKE_MATCH_1}")
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([ \t]+\\[[ 0-9]+\\] [^\n]*\n)*)" _
         "${export_part}")
  # Brackets would group a CMake list's elements: they go first.
  string(REGEX REPLACE "[][]" " " table "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "[^\n]+" lines "${table}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*[0-9]+[ \t]+" "" name "${line}")
    list(APPEND exported "${name}")
  endforeach()
endif()
string(REPLACE "|" ";" expected "${EXPORTS}")
list(SORT exported)
list(SORT expected)
if(NOT "${dll_name}" STREQUAL "${DLL_NAME}")
  message(FATAL_ERROR "${FILE}: export table name '${dll_name}', expected '${DLL_NAME}'")
endif()
if(NOT "${exported}" STREQUAL "${expected}")
  message(FATAL_ERROR "${FILE}: exports\n  ${exported}\nexpected\n  ${expected}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "${FILE}: no import table found")
endif()
foreach(import IN LISTS imports)
  string(SUBSTRING "${import}" 10 -1 dll)
  if(NOT dll MATCHES "^(${IMPORTS})$")
    message(FATAL_ERROR "${FILE} imports ${dll}, which is not one of ${IMPORTS}")
  endif()
endforeach()
