# Installs the build into a fresh DESTDIR (STAGE) under PREFIX and checks that
# it holds exactly the files of LIST_FILE: no more, no fewer. Also checks
# that each theme icon is as large as its folder says and that the metadata's
# newest release is this version.
#
# cmake -DBUILD_DIR=... -DSTAGE=... -DPREFIX=/usr -DLIST_FILE=... -DVERSION=... -P install_check.cmake

file(REMOVE_RECURSE ${STAGE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(root ${STAGE}${PREFIX})
file(STRINGS ${LIST_FILE} expected)
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root} ${STAGE}/*)
list(SORT found)
# Anything outside the prefix shows up with a leading "../".
set(missing ${expected})
list(REMOVE_ITEM missing ${found})
set(unexpected ${found})
list(REMOVE_ITEM unexpected ${expected})
if(missing OR unexpected)
  list(JOIN missing "\n  " missing_text)
  list(JOIN unexpected "\n  " unexpected_text)
  message(FATAL_ERROR "the install under ${root} differs from the list ${LIST_FILE}\n"
                      "missing:\n  ${missing_text}\nnot listed:\n  ${unexpected_text}")
endif()

foreach(path IN LISTS expected)
  if(path MATCHES "/icons/hicolor/([0-9]+)x([0-9]+)/apps/[^/]+\\.png$")
    set(want_width ${CMAKE_MATCH_1})
    set(want_height ${CMAKE_MATCH_2})
    # PNG signature, IHDR length and type, then width and height as big-endian 32-bit numbers.
    file(READ ${root}/${path} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 32 signature)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT signature STREQUAL "89504e470d0a1a0a0000000d49484452" OR NOT width EQUAL want_width
       OR NOT height EQUAL want_height)
      message(FATAL_ERROR "${path}: not a ${want_width} x ${want_height} PNG (header ${header})")
    endif()
  elseif(path MATCHES "metainfo\\.xml$")
    file(READ ${root}/${path} metainfo)
    if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
      message(FATAL_ERROR "${path}: the newest release is '${CMAKE_MATCH_1}', the project is ${VERSION}")
    endif()
  endif()
endforeach()

list(LENGTH expected count)
message(STATUS "${count} files installed under ${root}, as listed")
