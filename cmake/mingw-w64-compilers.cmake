# The mingw-w64 posix compilers for 64-bit Windows, shared by the project's
# toolchain and the one Qt itself is cross-built with.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TYX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TYX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TYX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TYX_MINGW_TRIPLE}-windres)
