# tyx_add_test(NAME name SOURCES ... LIBS ... [ENV VAR=value ...])
# Builds one GoogleTest binary and registers it as one CTest test that runs in
# a fresh TMPDIR / XDG_CONFIG_HOME / XDG_DATA_HOME, removed afterwards, and
# with no locale set.
# A cross-build runs the binary through its emulator inside that folder
# (scripts/wine-run.sh turns TMPDIR into the Windows TEMP/TMP).
set(TYX_ISOLATED_RUN ${CMAKE_CURRENT_LIST_DIR}/run-isolated.sh)

function(tyx_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${T_NAME} COMMAND ${TYX_ISOLATED_RUN} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${T_NAME}>)
  if(T_ENV)
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
  # As on a fresh machine, whatever the caller's shell: no locale is set, so
  # whatever needs one (Wine's file names) must set it up itself.
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT_MODIFICATION
    "LANG=unset:;LANGUAGE=unset:;LC_ALL=unset:;LC_CTYPE=unset:")
endfunction()
