# Installs the build tree into a fresh prefix, checks that it carries the
# licence and the notices of the release compiled in (NOTICES, files of the
# source), the README and docs/ as the source holds them, builds the C hosts
# of the library and of its companion against the installed package twice
# (CMake's find_package, the host then installed too, and pkg-config as the
# README does it) and runs them with no LD_LIBRARY_PATH: each finds its
# library by the RUNPATH its link wrote. The Python package's source is
# installed naming the installed libraries' folder
# (tests/python/test_install.py installs the package from it).
#
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DHOST_DIR=... -DC_COMPILER=...
#       -DPKG_CONFIG=... -DSOURCE_DIR=... -DDOC_DIR=... -DNOTICES=...
#       [-DHOST_FLAGS=...]
#       -P InstallTest.cmake
foreach(var BUILD_DIR WORK_DIR HOST_DIR C_COMPILER PKG_CONFIG SOURCE_DIR DOC_DIR NOTICES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstallTest.cmake needs -D${var}=...")
  endif()
endforeach()
separate_arguments(host_flags UNIX_COMMAND "${HOST_FLAGS}")

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ok\n${out}")
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(installed include/Velk.h include/VelkX.h bin/velk share/man/man1/velk.1
                  share/bash-completion/completions/velk)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "the install left out ${installed}")
  endif()
endforeach()
file(GLOB doc_pages RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/docs/*.md)
list(LENGTH doc_pages doc_page_count)
if(doc_page_count LESS 5)
  message(FATAL_ERROR "expected the pages of docs/, found: ${doc_pages}")
endif()
set(notices LICENSE README.md ${doc_pages})
foreach(path IN LISTS NOTICES)
  get_filename_component(name ${path} NAME)
  list(APPEND notices ${name})
endforeach()
foreach(notice IN LISTS notices)
  if(NOT EXISTS ${prefix}/${DOC_DIR}/${notice})
    message(FATAL_ERROR "the install left out ${DOC_DIR}/${notice}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE_DIR}/${notice}
                          ${prefix}/${DOC_DIR}/${notice} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the installed ${DOC_DIR}/${notice} differs from ${SOURCE_DIR}/${notice}")
  endif()
endforeach()
set(installed_record ${prefix}/share/velk/python/velk/_installed.py)
if(NOT EXISTS ${installed_record})
  message(FATAL_ERROR "the install left out the Python package's ${installed_record}")
endif()
file(READ ${installed_record} record)
if(NOT record MATCHES "LIBRARY_FOLDER = \"${prefix}/lib[^\"]*\"")
  message(FATAL_ERROR "${installed_record} does not name ${prefix}/lib...:\n${record}")
endif()
string(REGEX REPLACE ".*LIBRARY_FOLDER = \"([^\"]*)\".*" "\\1" library_folder "${record}")
if(NOT EXISTS ${library_folder}/libvelkx.so.0)
  message(FATAL_ERROR "${installed_record} names ${library_folder}, which has no libvelkx.so.0")
endif()

# The hosts run as a user's shell runs them, with no library path set.
unset(ENV{LD_LIBRARY_PATH})

# 1. CMake package
# The host's build tree has the RUNPATH CMake writes for every library it
# links from outside the project; installed, the host keeps it with
# CMAKE_INSTALL_RPATH_USE_LINK_PATH, as docs/reference.md says.
run_step("configure the host with find_package(Velk)"
         ${CMAKE_COMMAND} -S ${HOST_DIR} -B ${WORK_DIR}/cmake-host -G Ninja
         -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
         -DCMAKE_INSTALL_RPATH_USE_LINK_PATH=ON
         "-DCMAKE_C_FLAGS=${HOST_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
run_step("build the host" ${CMAKE_COMMAND} --build ${WORK_DIR}/cmake-host)
run_step("run the CMake-built host" ${WORK_DIR}/cmake-host/velk_host)
run_step("run the CMake-built companion host" ${WORK_DIR}/cmake-host/velkx_host)
run_step("install the host" ${CMAKE_COMMAND} --install ${WORK_DIR}/cmake-host
         --prefix ${WORK_DIR}/host-prefix)
run_step("run the installed host" ${WORK_DIR}/host-prefix/bin/velk_host)
run_step("run the installed companion host" ${WORK_DIR}/host-prefix/bin/velkx_host)

# 2. pkg-config: each library's .pc file, one each in the installed tree;
# its flags alone make a host that finds the library.
function(build_with_pkg_config library source)
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_LIBDIR} "")
  file(GLOB_RECURSE pc_files ${prefix}/*/${library}.pc)
  list(LENGTH pc_files pc_count)
  if(NOT pc_count EQUAL 1)
    message(FATAL_ERROR "expected one installed ${library}.pc, found: ${pc_files}")
  endif()
  get_filename_component(pc_dir ${pc_files} DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  run_step("pkg-config --cflags --libs ${library}" ${PKG_CONFIG} --cflags --libs ${library})
  separate_arguments(pc_flags UNIX_COMMAND "${step_output}")
  run_step("build the ${library} host with pkg-config"
           ${C_COMPILER} -std=c99 -Wall -Wextra -pedantic-errors -Werror ${host_flags}
           ${HOST_DIR}/${source} -o ${WORK_DIR}/pkg-config-${library}-host ${pc_flags})
  run_step("run the pkg-config-built ${library} host" ${WORK_DIR}/pkg-config-${library}-host)
endfunction()
build_with_pkg_config(velk host.c)
build_with_pkg_config(velkx companion_host.c)

# The installed velk program finds its library in the installed tree.
run_step("run the installed velk" ${prefix}/bin/velk synset 0)
