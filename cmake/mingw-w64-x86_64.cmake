# Cross-build for 64-bit Windows with Debian's mingw-w64 GCC.
#
# The posix thread model (x86_64-w64-mingw32-*-posix) is the one whose
# libstdc++ has std::thread, std::mutex and std::condition_variable (over
# winpthreads); GCC 12's win32 model leaves them out, and the logic layers'
# thread pool uses them.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DTYX_WINDOWS_DEPS=$PWD/build-windows/deps
#
# TYX_WINDOWS_DEPS is the prefix scripts/build-windows-deps.sh fills
# (libjpeg-turbo, libpng, GoogleTest, the header-only CLI11 and nlohmann-json);
# zlib is libz-mingw-w64-dev's, in the mingw sysroot.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-compilers.cmake)

set(TYX_WINDOWS_DEPS "" CACHE PATH "Prefix of the Windows builds of the dependencies")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TYX_WINDOWS_DEPS)

# Libraries, headers and packages from the sysroot and the deps prefix only,
# never the host's; programs (wine, the host's tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TYX_MINGW_TRIPLE})
if(TYX_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${TYX_WINDOWS_DEPS})
  list(PREPEND CMAKE_PREFIX_PATH ${TYX_WINDOWS_DEPS})
endif()
# pkg-config likewise reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} "${TYX_WINDOWS_DEPS}/lib/pkgconfig:/usr/${TYX_MINGW_TRIPLE}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained .exe files: no zlib, libgcc, libstdc++ or winpthread DLL to
# place beside each program, under Wine or on a user's machine.
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest's tests and the build's own tools run under Wine, with a private
# prefix (by default in the build tree) and no display.
set(TYX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The Wine prefix the Windows programs run in")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ${TYX_WINE_PREFIX})
