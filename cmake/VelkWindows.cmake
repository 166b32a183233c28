# Building the libraries and programs for Windows hosts.
#
# velk_add_windows_names(<library> MAP <version script> NAME <file stem>)
#   Names a shared library as Windows hosts load it: <NAME>.DLL, with the
#   import library <NAME>.lib, and exports exactly the global names of the
#   version script (the one list of exports, which the Linux build uses too)
#   through a module-definition file: plain undecorated names, also on 32-bit
#   Windows, where the C symbols carry a leading underscore.
#
# velk_link_runtime_statically(<target>)
#   Links the compiler's run-time libraries into a DLL or program, so that it
#   needs only the system's own DLLs. MinGW-w64's static set includes
#   libstdc++, libgcc and winpthreads.

function(velk_add_windows_names library)
  cmake_parse_arguments(ARG "" "MAP;NAME" "" ${ARGN})
  file(READ ${ARG_MAP} map)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_MAP})
  # The names between "global:" and "local:".
  string(REGEX MATCH "global:(.*)local:" globals "${map}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" names "${CMAKE_MATCH_1}")
  set(def "LIBRARY ${ARG_NAME}.DLL\nEXPORTS\n")
  foreach(name IN LISTS names)
    string(APPEND def "    ${name}\n")
  endforeach()
  set(def_file ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.def)
  file(CONFIGURE OUTPUT ${def_file} CONTENT "${def}")
  target_sources(${library} PRIVATE ${def_file})
  set_target_properties(${library} PROPERTIES OUTPUT_NAME ${ARG_NAME} PREFIX "" SUFFIX ".DLL"
                                              IMPORT_PREFIX "" IMPORT_SUFFIX ".lib")
  velk_link_runtime_statically(${library})
endfunction()

function(velk_link_runtime_statically target)
  if(MINGW)
    target_link_options(${target} PRIVATE -static)
  elseif(MSVC)
    set_target_properties(${target} PROPERTIES MSVC_RUNTIME_LIBRARY
                                               "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  endif()
endfunction()
