# Fails when a source file of a layer includes something the layer may not use.
#
#   cmake -DFOLDER=<dir> -DLAYER=<name> -DALLOWED_PROJECT=<a;b> -DSTD_ONLY=ON|OFF
#         -DPOSIX_FILES=<names> -DSTAMP=<file> -P CheckIncludes.cmake
#
# ALLOWED_PROJECT lists the project folders whose headers the layer may
# include ("render/x.h" style). With STD_ONLY every angle-bracket include must
# be a standard C++ header, except in POSIX_FILES, which may also include the
# POSIX headers it needs; EXTRA_HEADERS lists further headers the whole layer
# may include (a library it links).

cmake_minimum_required(VERSION 3.25)

set(STANDARD_HEADERS
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
  climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal cstdarg
  cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution expected
  filesystem format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream
  istream iterator latch limits list locale map memory memory_resource mutex new numbers numeric optional
  ostream queue random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
  sstream stack stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)
set(POSIX_HEADERS fcntl.h unistd.h sys/stat.h sys/types.h sys/file.h dirent.h)

# Lists arrive joined with "|", which survives a custom command's arguments.
foreach(list ALLOWED_PROJECT POSIX_FILES EXTRA_HEADERS)
  string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()

file(GLOB sources "${FOLDER}/*.h" "${FOLDER}/*.cpp")
set(problems "")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "/.*" "" folder "${header}")
      if(NOT header MATCHES "/" OR NOT folder IN_LIST ALLOWED_PROJECT)
        string(APPEND problems "  ${LAYER}/${name}: \"${header}\"\n")
      endif()
    elseif(STD_ONLY AND line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      if(header IN_LIST STANDARD_HEADERS)
      elseif(name IN_LIST POSIX_FILES AND header IN_LIST POSIX_HEADERS)
      elseif(header IN_LIST EXTRA_HEADERS)
      else()
        string(APPEND problems "  ${LAYER}/${name}: <${header}>\n")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes outside the ${LAYER} layer's dependencies:\n${problems}")
endif()
file(WRITE "${STAMP}" "ok\n")
