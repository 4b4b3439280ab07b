# tesmoral_check_layer(TARGET <target> LAYER <folder> ALLOWED <folders...> [STD_ONLY]
#                      [POSIX_FILES <names...>] [EXTRA_HEADERS <headers...>])
# Makes <target> depend on a check of its folder's includes, run whenever a
# source of the folder changes, so that a layer that reaches past its
# dependencies fails the build.
function(tesmoral_check_layer)
  cmake_parse_arguments(ARG "STD_ONLY" "TARGET;LAYER" "ALLOWED;POSIX_FILES;EXTRA_HEADERS" ${ARGN})
  set(folder "${CMAKE_SOURCE_DIR}/${ARG_LAYER}")
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.h" "${folder}/*.cpp")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${ARG_LAYER}-includes.stamp")
  string(REPLACE ";" "|" allowed "${ARG_ALLOWED}")
  string(REPLACE ";" "|" posix "${ARG_POSIX_FILES}")
  string(REPLACE ";" "|" extra "${ARG_EXTRA_HEADERS}")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DLAYER=${ARG_LAYER} "-DALLOWED_PROJECT=${allowed}"
            -DSTD_ONLY=${ARG_STD_ONLY} "-DPOSIX_FILES=${posix}" "-DEXTRA_HEADERS=${extra}" -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${ARG_LAYER}/"
    VERBATIM)
  add_custom_target(${ARG_TARGET}_layer_check DEPENDS "${stamp}")
  add_dependencies(${ARG_TARGET} ${ARG_TARGET}_layer_check)
endfunction()
