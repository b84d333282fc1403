# The Windows build of the desktop program links Qt's DLLs, which need the
# mingw-w64 runtime DLLs (the project's own programs are static). Under Wine
# both are found through the folders the emulator every target runs with
# hands to wine-run.sh (TYX_WINE_DLL_DIRS, which it turns into WINEPATH);
# Qt finds its plugins beside its own DLLs (..\plugins).
#
# tyx_windows_runtime_dlls(<var>): the runtime DLLs to ship beside Qt's.
function(tyx_windows_runtime_dlls out)
  set(dlls)
  foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "the mingw-w64 runtime has no ${name}")
    endif()
    list(APPEND dlls ${path})
  endforeach()
  set(${out} ${dlls} PARENT_SCOPE)
endfunction()

function(tyx_use_windows_qt_runtime)
  get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
  if(NOT qt_core)
    get_target_property(qt_core Qt6::Core LOCATION)
  endif()
  get_filename_component(qt_bin "${qt_core}" DIRECTORY)
  tyx_windows_runtime_dlls(runtime)
  set(dirs ${qt_bin})
  foreach(dll ${runtime})
    get_filename_component(dir "${dll}" DIRECTORY)
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  list(JOIN dirs ":" dll_dirs)
  set(TYX_WINDOWS_QT_BIN ${qt_bin} PARENT_SCOPE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env "TYX_WINE_DLL_DIRS=${dll_dirs}"
      ${CMAKE_CROSSCOMPILING_EMULATOR} PARENT_SCOPE)
endfunction()
