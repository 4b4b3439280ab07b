# Renders each manual page of MAN_PAGES ("|"-separated) with
# `MANWIDTH=80 man --warnings -l` and fails on any warning; then runs
# `EXPORTER --help` and fails for every option it prints that has no entry in
# the exporter's page (a line that follows .TP and names the option).
#
# cmake -DMAN_PAGES=a.1|b.1 -DEXPORTER=... -P man_check.cmake

find_program(MAN man)
if(NOT MAN)
  message(FATAL_ERROR "man is not installed: scripts/install-deps installs man-db")
endif()

string(REPLACE "|" ";" pages "${MAN_PAGES}")
foreach(page IN LISTS pages)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MANPAGER=cat PAGER=cat ${MAN} --warnings -l ${page}
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "" OR NOT text MATCHES "NAME")
    message(FATAL_ERROR "man --warnings -l ${page} (exit ${result}):\n${warnings}")
  endif()
  if(page MATCHES "tesmoral-export\\.1(\\.gz)?$")
    set(exporter_page ${page})
  endif()
endforeach()
if(NOT exporter_page)
  message(FATAL_ERROR "no tesmoral-export.1 among ${MAN_PAGES}")
endif()

execute_process(COMMAND ${EXPORTER} --help RESULT_VARIABLE result OUTPUT_VARIABLE help ERROR_VARIABLE help)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXPORTER} --help failed (${result}):\n${help}")
endif()
string(REGEX MATCHALL "--[a-z][a-z0-9-]*" options "${help}")
list(REMOVE_DUPLICATES options)
if(NOT options)
  message(FATAL_ERROR "${EXPORTER} --help names no option:\n${help}")
endif()

# The entry headings: the lines after .TP, with roff's "\-" read as "-" and
# everything but option characters turned into spaces. An installed page is
# compressed.
if(exporter_page MATCHES "\\.gz$")
  execute_process(COMMAND gzip -dc ${exporter_page} RESULT_VARIABLE result OUTPUT_VARIABLE page_text)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip -dc ${exporter_page} failed (${result})")
  endif()
  string(REPLACE ";" "\\;" page_text "${page_text}")
  string(REPLACE "\n" ";" lines "${page_text}")
else()
  file(STRINGS ${exporter_page} lines)
endif()
set(headings " ")
set(after_tp FALSE)
foreach(line IN LISTS lines)
  if(after_tp)
    string(REPLACE "\\-" "-" plain "${line}")
    string(REGEX REPLACE "[^a-z0-9-]" " " plain "${plain}")
    string(APPEND headings " ${plain} ")
  endif()
  if(line MATCHES "^\\.TP")
    set(after_tp TRUE)
  else()
    set(after_tp FALSE)
  endif()
endforeach()

set(undocumented)
foreach(option IN LISTS options)
  string(FIND "${headings}" " ${option} " at)
  if(at EQUAL -1)
    list(APPEND undocumented ${option})
  endif()
endforeach()
if(undocumented)
  list(JOIN undocumented ", " names)
  message(FATAL_ERROR "options of tesmoral-export --help without an entry in ${exporter_page}: ${names}")
endif()
list(LENGTH options count)
message(STATUS "the pages render without warnings; the ${count} options of --help all have an entry")
