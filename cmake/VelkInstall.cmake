# Installation: the library and its companion with their SONAME links, their
# public headers, the velk host program, a CMake package (find_package(Velk)
# -> Velk::velk and Velk::velkx), a pkg-config file for each library
# (velk.pc, velkx.pc), the project's licence with WordNet's notice, the
# documentation, and the Python package's source with the place of the
# installed libvelkx written into it. Each further release of VELK_RELEASES
# adds its own: libvelk-<id>, libvelkx-<id>, velk-<id>, Velk::velk-<id>,
# Velk::velkx-<id>, velk-<id>.pc, velkx-<id>.pc and its notices, beside the
# main release's under names of their own.
include(CMakePackageConfigHelpers)

set(velk_libraries velk velkx)
set(velk_programs velk_cli)
set(velk_notices ${VELK_RELEASE_NOTICES})
foreach(id IN LISTS VELK_EXTRA_RELEASES)
  list(APPEND velk_libraries velk-${id} velkx-${id})
  list(APPEND velk_programs velk_cli_${id})
  list(APPEND velk_notices ${VELK_RELEASE_${id}_NOTICES})
endforeach()
list(REMOVE_DUPLICATES velk_notices)

set(VELK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velk CACHE STRING
    "Where the CMake package files are installed, relative to the prefix")

install(TARGETS ${velk_libraries} EXPORT VelkTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/Velk.h ${PROJECT_SOURCE_DIR}/include/VelkX.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# WordNet's licence asks for its notice on every copy of the database, and the
# library is one: the notices of every release compiled in.
set(VELK_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/velk CACHE STRING
    "Where the licence and WordNet's notice are installed, relative to the prefix")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${velk_notices} DESTINATION ${VELK_INSTALL_DOCDIR})
# The languages' library, libvelkl (and libvelkl-<id>), beside the libvelkx
# that loads it (no host links it: it is no target of the package), and
# every language's notices: each project's LICENSE, citation.bib and README
# under languages/<project>/, and the Open Multilingual Wordnet's own README,
# citation and index beside them, with the notice of utf8proc, which
# libvelkl carries. The same files, one line each ("<file> <path in the
# package>"), go to velk-languages.txt for python/build-wheel.
set(velk_language_files "")
# velk_ship_language_file(<file> <path>): installs <file> as <path> under
# the documentation's languages/ and lists it for the wheel.
macro(velk_ship_language_file file path)
  get_filename_component(velk_ship_dir languages/${path} DIRECTORY)
  get_filename_component(velk_ship_name ${path} NAME)
  install(FILES ${file} DESTINATION ${VELK_INSTALL_DOCDIR}/${velk_ship_dir} RENAME ${velk_ship_name})
  string(APPEND velk_language_files "${file} languages/${path}\n")
endmacro()
if(VELK_LANGUAGES)
  set(velk_language_libraries velkl)
  foreach(id IN LISTS VELK_EXTRA_RELEASES)
    list(APPEND velk_language_libraries velkl-${id})
  endforeach()
  install(TARGETS ${velk_language_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  foreach(project IN LISTS VELK_LANGUAGES_PROJECTS)
    get_filename_component(name ${project} NAME)
    foreach(notice LICENSE citation.bib README)
      if(EXISTS ${project}/${notice})
        velk_ship_language_file(${project}/${notice} ${name}/${notice})
      endif()
    endforeach()
  endforeach()
  get_filename_component(upstream ${VELK_LANGUAGES_TAB_DIR} DIRECTORY)
  foreach(notice README.md CITATION.cff index.toml)
    if(EXISTS ${upstream}/${notice} AND EXISTS ${upstream}/wns)
      velk_ship_language_file(${upstream}/${notice} ${notice})
    endif()
  endforeach()
  foreach(notice README citation.bib)
    if(EXISTS ${VELK_LANGUAGES_TAB_DIR}/${notice})
      velk_ship_language_file(${VELK_LANGUAGES_TAB_DIR}/${notice} wns-${notice})
    endif()
  endforeach()
  velk_ship_language_file(${VELK_LANGUAGES_LIBRARY_NOTICE} UTF8PROC-LICENSE)
  # The libraries go to lib/ (above); in the wheel, beside libvelkx.
  string(APPEND velk_language_files "$<TARGET_FILE:velkl> libvelkl.so.0\n")
  foreach(id IN LISTS VELK_EXTRA_RELEASES)
    string(APPEND velk_language_files "$<TARGET_FILE:velkl-${id}> libvelkl-${id}.so.0\n")
  endforeach()
endif()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/velk-languages.txt CONTENT "${velk_language_files}")

# The README and docs/ beside them, so that the README's links into docs/
# hold in the installed tree.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${VELK_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${VELK_INSTALL_DOCDIR})

# The Python package's source, for `pip install PREFIX/share/velk/python`:
# its velk/_installed.py names the folder of the installed libraries, as the
# prefix of this install has it (`cmake --install --prefix` included), so
# that the package loads the installed libvelkx with no VELK_LIBRARY. A
# library built into the source's velk/ folder (python/build-wheel's) is
# left out, and so are build-wheel, which works on a build tree, and the
# build's staging of the package (CMakeLists.txt).
set(VELK_INSTALL_PYTHONDIR ${CMAKE_INSTALL_DATADIR}/velk/python CACHE STRING
    "Where the Python package's source is installed, relative to the prefix")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/python/ DESTINATION ${VELK_INSTALL_PYTHONDIR}
        PATTERN __pycache__ EXCLUDE PATTERN *.egg-info EXCLUDE PATTERN build EXCLUDE
        PATTERN build-wheel EXCLUDE PATTERN CMakeLists.txt EXCLUDE PATTERN *.so EXCLUDE
        PATTERN libvelkx.so.0 EXCLUDE PATTERN VELKX.DLL EXCLUDE
        PATTERN _installed.py EXCLUDE PATTERN LICENSE EXCLUDE PATTERN *-LICENSE* EXCLUDE
        PATTERN Velk.h EXCLUDE PATTERN VelkX.h EXCLUDE)
# The source's velk/LICENSE and notices link to the repository's; each
# reader's license() reads its release's notices there. Its velk/Velk.h and
# VelkX.h link to include/'s, which the C part includes from beside it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${velk_notices} ${PROJECT_SOURCE_DIR}/include/Velk.h
        ${PROJECT_SOURCE_DIR}/include/VelkX.h DESTINATION ${VELK_INSTALL_PYTHONDIR}/velk)
if(WIN32)
  set(velk_library_dir ${CMAKE_INSTALL_BINDIR})
else()
  set(velk_library_dir ${CMAKE_INSTALL_LIBDIR})
endif()
install(CODE "set(velk_python_dir \"${VELK_INSTALL_PYTHONDIR}\")
set(velk_library_dir \"${velk_library_dir}\")")
install(CODE [[
  file(WRITE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${velk_python_dir}/velk/_installed.py"
       "# Written by cmake --install: the folder of the installed libraries.\n"
       "LIBRARY_FOLDER = \"${CMAKE_INSTALL_PREFIX}/${velk_library_dir}\"\n")
]])

# The host program finds the library beside it in the installed tree.
file(RELATIVE_PATH velk_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(${velk_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${velk_bin_to_lib}")
# The program is linked with that same $ORIGIN path in the build tree too,
# where a link from it to the companion's folder stands in for the installed
# library folder. Linked with the build tree's own path instead, the program
# would carry CMake's room for rewriting it at install, a trailing ':', an
# empty entry that has the dynamic loader search the working directory. Where
# the path would leave the build tree or meet a folder there, the build
# tree's path is kept.
get_target_property(velk_program_dir velk_cli BINARY_DIR)
cmake_path(ABSOLUTE_PATH velk_bin_to_lib BASE_DIRECTORY ${velk_program_dir} NORMALIZE
           OUTPUT_VARIABLE velk_build_lib_dir)
cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${velk_build_lib_dir} NORMALIZE velk_lib_dir_in_build)
get_target_property(velk_companion_dir velkx BINARY_DIR)
if(NOT WIN32 AND velk_lib_dir_in_build AND NOT velk_build_lib_dir STREQUAL velk_companion_dir
   AND (IS_SYMLINK ${velk_build_lib_dir} OR NOT EXISTS ${velk_build_lib_dir}))
  cmake_path(GET velk_build_lib_dir PARENT_PATH velk_build_lib_parent)
  file(MAKE_DIRECTORY ${velk_build_lib_parent})
  file(CREATE_LINK ${velk_companion_dir} ${velk_build_lib_dir} SYMBOLIC)
  set_target_properties(${velk_programs} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
endif()
install(TARGETS ${velk_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Its manual page and its bash completion, where man and bash-completion
# look for them under the prefix.
install(FILES ${PROJECT_SOURCE_DIR}/cli/velk.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/cli/velk.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME velk)

install(EXPORT VelkTargets NAMESPACE Velk:: FILE VelkTargets.cmake
        DESTINATION ${VELK_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VelkConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VelkConfig.cmake
                              INSTALL_DESTINATION ${VELK_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelkConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelkConfig.cmake ${PROJECT_BINARY_DIR}/VelkConfigVersion.cmake
        DESTINATION ${VELK_INSTALL_CMAKEDIR})

# Each .pc file names its prefix relative to its own folder, so the installed
# tree works wherever `cmake --install --prefix` puts it.
file(RELATIVE_PATH velk_pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" velk_pc_to_prefix "${velk_pc_to_prefix}")
set(VELK_PC_PREFIX "\${pcfiledir}/${velk_pc_to_prefix}")

# A host linked with the flags of a .pc file finds the library where it was
# installed, whatever the prefix: the Libs carry -Wl,-rpath to the library's
# folder (as pkg-config resolves it where the .pc file lies), which the
# linker writes as the host's RUNPATH. A distribution that installs into a
# folder the loader searches anyway may leave it out.
option(VELK_PKG_CONFIG_RPATH "Put -Wl,-rpath to the installed libraries in the pkg-config files"
       ON)
if(VELK_PKG_CONFIG_RPATH AND NOT WIN32)
  set(VELK_PC_RPATH "-Wl,-rpath,\${libdir} ")
else()
  set(VELK_PC_RPATH "")
endif()

# velk_install_pkg_config(<library> <description>)
# Installs <library>.pc, which links the library by the name a host passes
# to -l: the import library (VELK.lib, VELKX.lib) on Windows.
function(velk_install_pkg_config library description)
  set(VELK_PC_NAME ${library})
  set(VELK_PC_DESCRIPTION "${description}")
  get_target_property(VELK_PC_LIBRARY ${library} OUTPUT_NAME)
  if(NOT VELK_PC_LIBRARY)
    set(VELK_PC_LIBRARY ${library})
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/velk.pc.in ${PROJECT_BINARY_DIR}/${library}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${library}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

velk_install_pkg_config(velk "${PROJECT_DESCRIPTION}")
velk_install_pkg_config(velkx "The companion library of Velk: word forms, identifiers, \
relations, frames, glosses, taxonomy and similarity")
foreach(id IN LISTS VELK_EXTRA_RELEASES)
  velk_install_pkg_config(velk-${id} "${PROJECT_DESCRIPTION}: ${VELK_RELEASE_${id}_NAME}")
  velk_install_pkg_config(velkx-${id} "The companion library of Velk over ${VELK_RELEASE_${id}_NAME}")
endforeach()

# The main release's notices, one a line, and the further releases'
# companion libraries and notices, one line each ("<id> <library>
# <notice>..."), for python/build-wheel.
list(JOIN VELK_RELEASE_NOTICES "\n" velk_main_notices)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/velk-notices.txt CONTENT "${velk_main_notices}\n")
set(velk_release_lines "")
foreach(id IN LISTS VELK_EXTRA_RELEASES)
  list(JOIN VELK_RELEASE_${id}_NOTICES " " notices)
  string(APPEND velk_release_lines "${id} $<TARGET_FILE:velkx-${id}> ${notices}\n")
endforeach()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/velk-releases.txt CONTENT "${velk_release_lines}")
