# Installs the package of DEB_DIR with dpkg -i, runs its tesmoral-export
# --help, and removes the package again, whatever the outcome. This changes
# the machine's installed packages, so it runs only with TESMORAL_DEB_TEST=1
# (scripts/test sets it as root on CI's throwaway machine), and refuses to
# touch a tesmoral package that was installed before.
#
# cmake -DDEB_DIR=... -P deb_install_check.cmake

if(NOT "$ENV{TESMORAL_DEB_TEST}" STREQUAL "1")
  message(STATUS "skipped: TESMORAL_DEB_TEST is not 1 (set it, as root on a machine you can throw away)")
  return()
endif()
file(GLOB debs ${DEB_DIR}/*.deb)
if(NOT debs)
  message(FATAL_ERROR "no package in ${DEB_DIR}")
endif()
execute_process(COMMAND dpkg-query --show --showformat=\${db:Status-Status} tesmoral
                OUTPUT_VARIABLE status ERROR_QUIET)
if(status STREQUAL "installed" OR EXISTS /usr/bin/tesmoral-export OR EXISTS /usr/bin/tesmoral)
  message(FATAL_ERROR "tesmoral is installed in /usr already: not touching it")
endif()

execute_process(COMMAND dpkg -i ${debs} RESULT_VARIABLE install_result OUTPUT_VARIABLE install_output
                ERROR_VARIABLE install_output)
set(failure)
if(NOT install_result EQUAL 0)
  set(failure "dpkg -i ${debs} failed (${install_result}):\n${install_output}")
else()
  execute_process(COMMAND /usr/bin/tesmoral-export --help RESULT_VARIABLE result OUTPUT_VARIABLE help
                  ERROR_VARIABLE help)
  if(NOT result EQUAL 0 OR NOT help MATCHES "Usage: tesmoral-export")
    set(failure "the installed /usr/bin/tesmoral-export --help failed (${result}):\n${help}")
  endif()
endif()

execute_process(COMMAND dpkg --purge tesmoral RESULT_VARIABLE purge_result OUTPUT_VARIABLE purge_output
                ERROR_VARIABLE purge_output)
if(failure)
  message(FATAL_ERROR "${failure}")
endif()
if(NOT purge_result EQUAL 0 OR EXISTS /usr/bin/tesmoral-export)
  message(FATAL_ERROR "dpkg --purge tesmoral failed (${purge_result}):\n${purge_output}")
endif()
message(STATUS "installed ${debs}, ran tesmoral-export --help, removed the package")
