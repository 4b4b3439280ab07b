# Builds the Debian package with CPack into DEB_DIR and checks it: its name
# and version, that dpkg-shlibdeps found the libraries of NEEDED ("|"-separated
# package names) among its dependencies, and that it holds exactly the files
# of LIST_FILE under /usr, whose (stripped) programs name no path in the
# source tree SOURCE_DIR.
#
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DDEB_DIR=... -DLIST_FILE=... -DNEEDED=a|b -DVERSION=...
#       -P deb_check.cmake

foreach(tool cpack dpkg-deb dpkg-shlibdeps)
  find_program(tool_path ${tool} NO_CACHE)
  if(NOT tool_path)
    message(FATAL_ERROR "${tool} is not installed: scripts/install-deps installs it (dpkg-dev)")
  endif()
  unset(tool_path)
endforeach()
get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)

file(REMOVE_RECURSE ${DEB_DIR})
execute_process(
  COMMAND ${cmake_bin}/cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${DEB_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed (${result}):\n${output}")
endif()
file(GLOB debs ${DEB_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages in ${DEB_DIR}, not one:\n${output}")
endif()

execute_process(COMMAND dpkg-deb --field ${debs} Package Version Depends
                RESULT_VARIABLE result OUTPUT_VARIABLE fields ERROR_VARIABLE fields)
if(NOT result EQUAL 0 OR NOT fields MATCHES "Package: tesmoral\n" OR NOT fields MATCHES "Version: ${VERSION}\n")
  message(FATAL_ERROR "unexpected control fields of ${debs}:\n${fields}")
endif()
string(REPLACE "|" ";" needed "${NEEDED}")
foreach(package IN LISTS needed)
  if(NOT fields MATCHES "Depends: ([^\n]*[ ,])?${package} \\(")
    message(FATAL_ERROR "${debs} does not depend on ${package}:\n${fields}")
  endif()
endforeach()

# dpkg-deb --contents lists folders too ("./usr/bin/"): keep the files.
execute_process(COMMAND dpkg-deb --contents ${debs} RESULT_VARIABLE result OUTPUT_VARIABLE listing)
string(REPLACE "\n" ";" rows "${listing}")
set(found)
foreach(row IN LISTS rows)
  if(row MATCHES "^-[^ ]* .* \\./usr/(.+)$")
    list(APPEND found ${CMAKE_MATCH_1})
  elseif(row MATCHES "^[^d]")
    message(FATAL_ERROR "${debs} holds something that is neither a file nor a folder:\n${row}")
  endif()
endforeach()
list(SORT found)
file(STRINGS ${LIST_FILE} expected)
if(NOT found STREQUAL expected)
  list(JOIN found "\n  " found_text)
  message(FATAL_ERROR "${debs} holds:\n  ${found_text}\nnot the files of ${LIST_FILE}")
endif()
# Stripped, the programs keep no debugging paths: any mention of the source
# tree left would be a file they read from it at run time.
set(unpacked ${DEB_DIR}/unpacked)
execute_process(COMMAND dpkg-deb --extract ${debs} ${unpacked} RESULT_VARIABLE result)
file(GLOB programs ${unpacked}/usr/bin/*)
if(NOT result EQUAL 0 OR NOT programs)
  message(FATAL_ERROR "dpkg-deb --extract ${debs} failed (${result})")
endif()
foreach(program IN LISTS programs)
  file(STRINGS ${program} texts)
  string(FIND "${texts}" "${SOURCE_DIR}/" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${program} names a path in the source tree ${SOURCE_DIR}")
  endif()
endforeach()
message(STATUS "${debs}:\n${fields}")
