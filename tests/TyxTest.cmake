# tyx_add_test(NAME name SOURCES ... LIBS ... [ENV VAR=value ...] [OWN_WINE_PREFIX])
# Builds one GoogleTest binary. Each of its cases is a CTest test of its own
# ("name.Suite.Case"), run in a fresh TMPDIR / XDG_CONFIG_HOME /
# XDG_DATA_HOME that is removed afterwards, and with no locale set (as on a
# fresh machine, whatever the caller's shell: whatever needs one, Wine's file
# names, must set it up itself; tests/run-isolated.sh clears it). A
# cross-build registers the binary as one test, run through its emulator
# inside that folder (scripts/wine-run.sh turns TMPDIR into the Windows
# TEMP/TMP): starting the emulator once per case would cost more than the
# cases.
set(TYX_ISOLATED_RUN ${CMAKE_CURRENT_LIST_DIR}/run-isolated.sh)

function(tyx_add_test)
  cmake_parse_arguments(T "OWN_WINE_PREFIX" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${T_NAME}
             COMMAND ${TYX_ISOLATED_RUN} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${T_NAME}>)
    # The registry is the prefix's: a binary that keeps settings or file
    # types there gets its own (scripts/wine-run.sh).
    if(T_OWN_WINE_PREFIX)
      list(APPEND T_ENV TYX_WINE_PREFIX_SUFFIX=${T_NAME})
    endif()
    # A whole binary is one test here; a hang must not stall the run.
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 600)
    if(T_ENV)
      set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${T_ENV}")
    endif()
    return()
  endif()
  # Listing the cases and running each goes through the isolating script.
  set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR ${TYX_ISOLATED_RUN})
  set(properties)
  if(T_ENV)
    set(properties PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
  gtest_discover_tests(${T_NAME} TEST_PREFIX "${T_NAME}." DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 ${properties})
endfunction()
