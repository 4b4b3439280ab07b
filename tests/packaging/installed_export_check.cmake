# Runs the installed exporter on the installed sample texture, in a working
# folder inside the install (outside the source tree), and checks that it
# writes the fifteen tiles, byte for byte the tiles of the build's exporter.
#
# cmake -DROOT=<stage>/usr -DDATADIR=share -DBINDIR=bin -DBUILD_EXPORTER=... -P installed_export_check.cmake

set(work ${ROOT}/../run-export)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(texture ${ROOT}/${DATADIR}/tesmoral/sample-bricks.bmp)

function(run_export program out)
  execute_process(COMMAND ${program} ${texture} --out ${out} WORKING_DIRECTORY ${work}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} ${texture} --out ${out} failed (${result}):\n${output}")
  endif()
endfunction()

run_export(${ROOT}/${BINDIR}/tesmoral-export installed)
run_export(${BUILD_EXPORTER} ${work}/reference)

foreach(k RANGE 1 15)
  string(LENGTH "${k}" digits)
  if(digits EQUAL 1)
    set(k 0${k})
  endif()
  set(tile ${work}/installed/junct${k}.bmp)
  if(NOT EXISTS ${tile})
    message(FATAL_ERROR "the installed exporter wrote no ${tile}")
  endif()
  file(READ ${tile} magic LIMIT 2)
  if(NOT magic STREQUAL "BM")
    message(FATAL_ERROR "${tile} is not a BMP file")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${tile} ${work}/reference/junct${k}.bmp
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${tile} differs from the build's exporter's tile")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
message(STATUS "the installed exporter wrote the fifteen tiles of the installed sample texture")
