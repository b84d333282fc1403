# The toolchain Qt itself is cross-built with (scripts/build-windows-qt.sh):
# the same mingw-w64 posix compilers as the project's own toolchain, but
# nothing of the project's (no deps prefix, no static executables, no Wine).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TYX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TYX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TYX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TYX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TYX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/${TYX_MINGW_TRIPLE}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
