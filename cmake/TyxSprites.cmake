# TyxSprites: pack a game's sprites with tyxtool as part of its own build.
#
#   include(TyxSprites)
#   tyx_add_sprites(TARGET sprites
#                   SOURCES art/hero_00.jpg art/coin.jpg ...
#                   [VIEWS 1|8] [CYCLES n] [OUTPUT_DIR dir] [NO_MASK]
#                   [SCALE closeup|indoors|outdoors|area]
#                   [X_OFFSET n] [Y_OFFSET n] [TILE_WIDTH n] [TILE_HEIGHT n]
#                   [TILE_MID_X n] [TILE_MID_Y n] [BATCH [JOBS n]])
#
# Each source is one image of a sprite, as `tyxtool pack IMAGE` takes it; its
# container is OUTPUT_DIR/<base>.tyx, <base> being the file name up to the
# first "_0" (or without its extension). One build action per sprite, so the
# build tool packs them in parallel and again only when a member changed.
# The target's property TYX_SPRITE_FILES lists the containers.
#
# BATCH: one build action packs all of the target's sprites in one tyxtool
# process (on JOBS threads, default one per core) from a manifest written
# when the project is configured; it runs when any member changed, and packs
# again only the sprites whose members (from their depfiles) are newer than
# their containers. A changed option or sprite list repacks the whole target.
#
# tyxtool: the `tyxtool` target of this project when there is one, else the
# TYXTOOL variable, else the program found on the PATH.
#
# Dependencies: with TYX_SPRITES_DEPFILE ON (or AUTO, the default, when the
# tyxtool is this project's own or its pack says it takes --depfile) every
# pack writes a depfile of exactly the member files it read, which Ninja and
# Makefiles read. Otherwise every file beside a source whose name starts
# with its base is a dependency, found when the project is configured.
include_guard(GLOBAL)

set(TYX_SPRITES_DEPFILE AUTO CACHE STRING "Pass --depfile to tyxtool pack: AUTO, ON or OFF")

function(_tyx_sprites_tool out_tool out_depends)
  if(TARGET tyxtool)
    set(${out_tool} "$<TARGET_FILE:tyxtool>" PARENT_SCOPE)
    set(${out_depends} tyxtool PARENT_SCOPE)
    return()
  endif()
  if(NOT TYXTOOL)
    find_program(TYXTOOL tyxtool REQUIRED)
  endif()
  set(${out_tool} "${TYXTOOL}" PARENT_SCOPE)
  set(${out_depends} "" PARENT_SCOPE)
endfunction()

# Whether this project's own tyxtool is used, or `tool`'s pack --help
# mentions `option`.
function(_tyx_sprites_pack_takes tool option out)
  set(takes OFF)
  if(TARGET tyxtool)
    set(takes ON)
  elseif(EXISTS "${tool}")
    execute_process(COMMAND "${tool}" pack --help OUTPUT_VARIABLE help ERROR_QUIET
                    RESULT_VARIABLE failed)
    if(NOT failed AND help MATCHES "${option}")
      set(takes ON)
    endif()
  endif()
  set(${out} ${takes} PARENT_SCOPE)
endfunction()

# Whether pack gets --depfile: ON, OFF, or AUTO: this project's own tyxtool
# takes it; another program is asked.
function(_tyx_sprites_use_depfile tool out)
  set(use OFF)
  if(TYX_SPRITES_DEPFILE STREQUAL "ON")
    set(use ON)
  elseif(TYX_SPRITES_DEPFILE STREQUAL "AUTO")
    _tyx_sprites_pack_takes("${tool}" "--depfile" use)
  endif()
  set(${out} ${use} PARENT_SCOPE)
endfunction()

function(_tyx_sprites_base source out)
  get_filename_component(name "${source}" NAME_WE)
  string(FIND "${name}" "_0" cut)
  if(cut GREATER 0)
    string(SUBSTRING "${name}" 0 ${cut} name)
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# In the caller's loop over the sources: `source` made absolute, its `base`
# and its container `output`, which no other source of `outputs` makes.
macro(_tyx_sprites_output)
  get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  _tyx_sprites_base("${source}" base)
  set(output "${S_OUTPUT_DIR}/${base}.tyx")
  if(output IN_LIST outputs)
    message(FATAL_ERROR "tyx_add_sprites: two sources make ${output}")
  endif()
endmacro()

function(tyx_add_sprites)
  set(values TARGET VIEWS CYCLES OUTPUT_DIR SCALE X_OFFSET Y_OFFSET TILE_WIDTH TILE_HEIGHT
             TILE_MID_X TILE_MID_Y JOBS)
  cmake_parse_arguments(PARSE_ARGV 0 S "NO_MASK;BATCH" "${values}" "SOURCES")
  if(NOT S_TARGET OR NOT S_SOURCES)
    message(FATAL_ERROR "tyx_add_sprites: TARGET and SOURCES are required")
  endif()
  if(S_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tyx_add_sprites: unknown arguments ${S_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT S_OUTPUT_DIR)
    set(S_OUTPUT_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  get_filename_component(S_OUTPUT_DIR "${S_OUTPUT_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  file(MAKE_DIRECTORY "${S_OUTPUT_DIR}")

  set(options "")
  foreach(pair VIEWS:--views CYCLES:--cycles SCALE:--scale X_OFFSET:--x-offset
               Y_OFFSET:--y-offset TILE_WIDTH:--tile-width TILE_HEIGHT:--tile-height
               TILE_MID_X:--tile-mid-x TILE_MID_Y:--tile-mid-y)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 flag)
    if(DEFINED S_${key})
      list(APPEND options ${flag} "${S_${key}}")
    endif()
  endforeach()
  if(S_NO_MASK)
    list(APPEND options --no-mask)
  endif()

  _tyx_sprites_tool(tool tool_target)
  if(S_BATCH)
    _tyx_sprites_batch()
    return()
  endif()
  _tyx_sprites_use_depfile("${tool}" use_depfile)
  set(outputs "")
  foreach(source IN LISTS S_SOURCES)
    _tyx_sprites_output()
    set(depends "${source}" ${tool_target})
    set(depfile_args "")
    if(use_depfile)
      set(depfile_args --depfile "${output}.d")
      set(depfile_option DEPFILE "${output}.d")
    else()
      get_filename_component(folder "${source}" DIRECTORY)
      file(GLOB members LIST_DIRECTORIES false CONFIGURE_DEPENDS "${folder}/${base}*")
      list(APPEND depends ${members})
      set(depfile_option "")
    endif()
    add_custom_command(OUTPUT "${output}"
      COMMAND "${tool}" pack "${source}" -o "${output}" ${options} ${depfile_args}
      DEPENDS ${depends}
      ${depfile_option}
      COMMENT "Packing sprite ${base}"
      VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  add_custom_target(${S_TARGET} ALL DEPENDS ${outputs})
  set_property(TARGET ${S_TARGET} PROPERTY TYX_SPRITE_FILES ${outputs})
endfunction()

function(_tyx_sprites_json_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Writes `text` to `path` only when it differs, so that the build sees the
# manifest change only when a sprite or an option did.
function(_tyx_sprites_write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()

# The BATCH form of tyx_add_sprites, in its scope: one action for every
# sprite, each container with its depfile beside it (<container>.d), and the
# action's own depfile of all members for the build tool.
macro(_tyx_sprites_batch)
  _tyx_sprites_pack_takes("${tool}" "--skip-unchanged" takes_batch)
  if(NOT takes_batch)
    message(FATAL_ERROR "tyx_add_sprites: BATCH needs a tyxtool whose pack takes --skip-unchanged")
  endif()
  set(outputs "")
  set(manifest "[]")
  set(entry 0)
  set(sources "")
  foreach(source IN LISTS S_SOURCES)
    _tyx_sprites_output()
    string(JSON manifest SET "${manifest}" ${entry} "{}")
    _tyx_sprites_json_string("${source}" image)
    _tyx_sprites_json_string("${output}" container)
    string(JSON manifest SET "${manifest}" ${entry} image "${image}")
    string(JSON manifest SET "${manifest}" ${entry} output "${container}")
    list(APPEND outputs "${output}")
    list(APPEND sources "${source}")
    math(EXPR entry "${entry} + 1")
  endforeach()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${S_TARGET}.sprites.json")
  _tyx_sprites_write_if_changed("${list_file}" "${manifest}\n")
  set(batch_depfile "${CMAKE_CURRENT_BINARY_DIR}/${S_TARGET}.sprites.d")
  set(jobs "")
  if(S_JOBS)
    set(jobs -j ${S_JOBS})
  endif()
  # A stamp is the action's one output and the containers are by-products,
  # so the build tool sees which containers the action really wrote (Ninja
  # restats them; Make's rule for a second output would touch it).
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${S_TARGET}.sprites.stamp")
  add_custom_command(OUTPUT "${stamp}"
    BYPRODUCTS ${outputs}
    COMMAND "${tool}" pack --from "${list_file}" ${options} ${jobs} --quiet --skip-unchanged
            --depfile-dir "${S_OUTPUT_DIR}" --depfile "${batch_depfile}"
            --depfile-target "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS "${list_file}" ${sources} ${tool_target}
    DEPFILE "${batch_depfile}"
    COMMENT "Packing the sprites of ${S_TARGET}"
    VERBATIM)
  add_custom_target(${S_TARGET} ALL DEPENDS "${stamp}")
  set_property(TARGET ${S_TARGET} PROPERTY TYX_SPRITE_FILES ${outputs})
endmacro()
