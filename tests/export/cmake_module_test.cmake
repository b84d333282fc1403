# Configures and builds the example project twice over, as a game's build
# would: everything packs, each pack writes a depfile of the members it read,
# nothing repacks without a change, a changed mask (known to the build only
# through the depfile) repacks only its sprite, and a repack gives the same
# bytes.
# -DTYXTOOL=... -DSOURCES_TOOL=... -DMODULE_DIR=... -DPROJECT_DIR=... -DGENERATOR=...
cmake_minimum_required(VERSION 3.25)

set(work "$ENV{TMPDIR}/sprite-example")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/art")

include("${CMAKE_CURRENT_LIST_DIR}/cmake_build_steps.cmake")

run("${SOURCES_TOOL}" "${work}/art" hero coin)
run("${CMAKE_COMMAND}" -S "${PROJECT_DIR}" -B "${work}/build" -G "${GENERATOR}"
    "-DTYX_MODULE_DIR=${MODULE_DIR}" "-DSPRITE_DIR=${work}/art" "-DTYXTOOL=${TYXTOOL}")

build()
foreach(name hero coin)
  set(packed "${work}/build/packed/${name}.tyx")
  if(NOT EXISTS "${packed}")
    message(FATAL_ERROR "${name}.tyx was not packed:\n${output}")
  endif()
  run("${TYXTOOL}" info --json "${packed}")
  if(NOT output MATCHES "\"cycles\": 2" OR NOT output MATCHES "\"tile_width\": 64")
    message(FATAL_ERROR "${name}.tyx does not hold the options given:\n${output}")
  endif()
endforeach()

foreach(name hero coin)
  set(depfile "${work}/build/packed/${name}.tyx.d")
  if(NOT EXISTS "${depfile}")
    message(FATAL_ERROR "${name}.tyx was packed without a depfile")
  endif()
  file(READ "${depfile}" deps)
  if(NOT deps MATCHES "${name}\\.tyx:" OR NOT deps MATCHES "art/${name}\\.jpg"
     OR NOT deps MATCHES "art/${name}\\.bmp")
    message(FATAL_ERROR "${name}.tyx.d does not list the members read:\n${deps}")
  endif()
endforeach()

build()
if(output MATCHES "Packing sprite")
  message(FATAL_ERROR "an unchanged build packed again:\n${output}")
endif()

file(READ "${work}/build/packed/hero.tyx" first HEX)
# A newer mask, the member file the build was not told about by name.
file(TOUCH "${work}/art/hero.bmp")
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
file(TOUCH "${work}/art/hero.bmp")
build()
if(NOT output MATCHES "Packing sprite hero" OR output MATCHES "Packing sprite coin")
  message(FATAL_ERROR "a changed mask did not repack exactly its sprite:\n${output}")
endif()
file(READ "${work}/build/packed/hero.tyx" second HEX)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "packing the same members twice gave different bytes")
endif()
file(REMOVE_RECURSE "${work}")
