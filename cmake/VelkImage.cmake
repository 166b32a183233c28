# How velkgen writes the arrays of the data and links modules: as bytes the
# assembler includes (a compile of a fraction of a second), or, in the
# sanitizer builds, as C++ initializers, whose compiled arrays the
# sanitizers surround with redzones that reveal a read past the end of one;
# MSVC has no GNU assembly.
if(VELK_SANITIZE OR VELK_FUZZ OR MSVC)
  set(VELK_IMAGE_FORM --initializers)
else()
  set(VELK_IMAGE_FORM)
endif()

# velk_add_image(<target> DICT <folder> [POS <pos>...] [OUTPUT_DIR <dir>]
#                [RELEASE <name>] [DEPENDS <files>...])
#
# Runs the image generator on a dictionary folder (WordNet's files, or the
# Open English WordNet's YAML edition, whose files name no edition: RELEASE
# names it, as velk_identify_release does) at build time and makes an
# object library <target> of the generated data and links modules, and one,
# <target>_extra, of the companion's module. Link the first with
# velk_runtime into a program to get a library over that image, and the
# second too for the companion's.
function(velk_add_image target)
  cmake_parse_arguments(ARG "" "DICT;OUTPUT_DIR;RELEASE" "POS;DEPENDS" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/${target})
  endif()
  set(generator_args)
  if(ARG_RELEASE)
    set(generator_args --release ${ARG_RELEASE})
  endif()
  if(ARG_POS)
    list(JOIN ARG_POS "," pos_list)
    list(APPEND generator_args --pos ${pos_list})
  endif()
  if(ARG_DEPENDS)
    set(inputs ${ARG_DEPENDS})
  else()
    velk_list_dictionary_inputs(inputs ${ARG_DICT} ${ARG_POS})
  endif()
  add_custom_command(
    OUTPUT ${ARG_OUTPUT_DIR}/VelkAll.cpp ${ARG_OUTPUT_DIR}/VelkSummary.h
           ${ARG_OUTPUT_DIR}/VelkLinks.cpp ${ARG_OUTPUT_DIR}/VelkExtra.cpp
           ${ARG_OUTPUT_DIR}/VelkImage.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}
    COMMAND velkgen --input ${ARG_DICT} --output ${ARG_OUTPUT_DIR} ${generator_args} --quiet
            ${VELK_IMAGE_FORM}
    DEPENDS velkgen ${inputs}
    COMMENT "Generating the ${target} image from ${ARG_DICT}"
    VERBATIM)
  add_library(${target} OBJECT ${ARG_OUTPUT_DIR}/VelkAll.cpp ${ARG_OUTPUT_DIR}/VelkLinks.cpp)
  # The compiler's dependency lists leave out what the assembler includes.
  set_property(SOURCE ${ARG_OUTPUT_DIR}/VelkAll.cpp ${ARG_OUTPUT_DIR}/VelkLinks.cpp APPEND
               PROPERTY OBJECT_DEPENDS ${ARG_OUTPUT_DIR}/VelkImage.bin)
  velk_configure_image(${target} ${ARG_OUTPUT_DIR})
  add_library(${target}_extra OBJECT ${ARG_OUTPUT_DIR}/VelkExtra.cpp)
  velk_configure_image(${target}_extra ${ARG_OUTPUT_DIR})
endfunction()

# velk_list_dictionary_inputs(<var> <folder> [<pos>...])
#
# The files of a dictionary folder that the generator's output depends on:
# the Open English WordNet's YAML edition, every file of it and its sense
# orders beside the YAML (in a copy's folder, or the repository's src/), or
# WordNet's data and index files of the parts of speech (all four when none
# is given).
function(velk_list_dictionary_inputs var dict)
  set(parts ${ARGN})
  if(NOT parts)
    set(parts noun verb adj adv)
  endif()
  set(inputs)
  if(EXISTS ${dict}/yaml/frames.yaml OR EXISTS ${dict}/src/yaml/frames.yaml
     OR EXISTS ${dict}/frames.yaml)
    file(GLOB inputs CONFIGURE_DEPENDS ${dict}/yaml/*.yaml ${dict}/src/yaml/*.yaml
         ${dict}/*.yaml ${dict}/sense-orders.csv ${dict}/src/sense-orders.csv)
  else()
    foreach(part IN LISTS parts)
      list(APPEND inputs ${dict}/data.${part} ${dict}/index.${part})
    endforeach()
  endif()
  set(${var} ${inputs} PARENT_SCOPE)
endfunction()

# velk_add_languages(<target> DICT <folder> LANGUAGES <folder> [ILI <folder>]
#                    [RELEASE <name>] DEPENDS <files>...)
#
# Runs the generator on the Open Multilingual Wordnet's tab files over a
# dictionary's synsets at build time (WordNet 3.0's by offset, another
# release's through the ILI maps of ILI) and makes an object library
# <target> of the generated languages module, libvelkl's data. DEPENDS
# lists the tab files; the dictionary's own files are added here.
function(velk_add_languages target)
  cmake_parse_arguments(ARG "" "DICT;LANGUAGES;ILI;RELEASE" "DEPENDS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  velk_list_dictionary_inputs(dictionary_inputs ${ARG_DICT})
  list(APPEND ARG_DEPENDS ${dictionary_inputs})
  set(generator_args)
  if(ARG_RELEASE)
    list(APPEND generator_args --release ${ARG_RELEASE})
  endif()
  if(ARG_ILI)
    list(APPEND generator_args --ili ${ARG_ILI})
    file(GLOB maps ${ARG_ILI}/ili-map-*.tab)
    list(APPEND ARG_DEPENDS ${maps})
  endif()
  add_custom_command(
    OUTPUT ${dir}/VelkLanguages.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND velkgen --input ${ARG_DICT} --languages ${ARG_LANGUAGES} --output ${dir}
            ${generator_args} --quiet
    DEPENDS velkgen ${ARG_DEPENDS}
    COMMENT "Generating the ${target} languages from ${ARG_LANGUAGES}"
    VERBATIM)
  add_library(${target} OBJECT ${dir}/VelkLanguages.cpp)
  velk_configure_image(${target} ${dir})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/languages)
  # No debug information: GCC would record every constant array's values
  # in it, doubling the library.
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE -g0)
  endif()
endfunction()

# Settings every data and links module is compiled with: they are plain
# constant data. The folder <dir> holds the modules' summary header and the
# bytes of their arrays, VelkImage.bin, which the assembler includes.
function(velk_configure_image target dir)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src
                             ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/companion ${dir})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
                                             CXX_VISIBILITY_PRESET hidden)
  # Optimising constant arrays gains nothing and costs a long compile. The
  # sanitizers stay on (see VELK_IMAGE_FORM).
  target_compile_options(${target} PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/Od,-O0>)
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE "SHELL:-Wa,-I,${dir}")
  endif()
endfunction()
