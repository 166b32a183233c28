# The exports of a library are the functions its public headers declare: the
# linker's version script, and on Windows the module-definition file made
# from it (cmake/VelkWindows.cmake), are written from the headers, so that a
# function added to a header is exported with no list to edit.
#
# velk_read_exports(<variable> <header>...)
#   Sets <variable> to the names the headers declare as exports
#   ("VELK_API <type> VELK_CALL <name>("), in the headers' order.
#
# velk_write_version_script(<file> NODE <version node> HEADERS <header>...)
#   Writes the version script <file> that exports the headers' functions under
#   <version node> and hides everything else; rewritten only when it changes.

function(velk_read_exports variable)
  set(names)
  foreach(header IN LISTS ARGN)
    file(READ ${header} text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    string(REGEX MATCHALL "VELK_API[^;{}()]*VELK_CALL +[A-Za-z_][A-Za-z0-9_]*\\(" found "${text}")
    list(TRANSFORM found REPLACE "^.*VELK_CALL +" "")
    list(TRANSFORM found REPLACE "\\($" "")
    list(APPEND names ${found})
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "no exports declared in ${ARGN}")
  endif()
  set(${variable} ${names} PARENT_SCOPE)
endfunction()

function(velk_write_version_script file)
  cmake_parse_arguments(ARG "" "NODE" "HEADERS" ${ARGN})
  velk_read_exports(names ${ARG_HEADERS})
  set(script "${ARG_NODE} {\n  global:\n")
  foreach(name IN LISTS names)
    string(APPEND script "    ${name};\n")
  endforeach()
  string(APPEND script "  local:\n    *;\n};\n")
  file(CONFIGURE OUTPUT ${file} CONTENT "${script}")
endfunction()
