# Installation: the library and its companion with their SONAME links, their
# public headers, the velk host program, a CMake package (find_package(Velk)
# -> Velk::velk and Velk::velkx), a pkg-config file for each library
# (velk.pc, velkx.pc), and the project's licence with WordNet's notice.
include(CMakePackageConfigHelpers)

set(VELK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velk CACHE STRING
    "Where the CMake package files are installed, relative to the prefix")

install(TARGETS velk velkx EXPORT VelkTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/Velk.h ${PROJECT_SOURCE_DIR}/include/VelkX.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# WordNet's licence asks for its notice on every copy of the database, and the
# library is one: the notices of the release compiled in.
set(VELK_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/velk CACHE STRING
    "Where the licence and WordNet's notice are installed, relative to the prefix")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${VELK_RELEASE_NOTICES}
        DESTINATION ${VELK_INSTALL_DOCDIR})

# The host program finds the library beside it in the installed tree.
file(RELATIVE_PATH velk_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(velk_cli PROPERTIES INSTALL_RPATH "$ORIGIN/${velk_bin_to_lib}")
install(TARGETS velk_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
