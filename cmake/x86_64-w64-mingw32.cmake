# Cross build for 64-bit Windows with MinGW-w64: the 64-bit twin of the DLL,
# from the same sources. The posix thread model is used because GoogleTest
# needs std::mutex; everything links statically.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(QZP_ALVO x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${QZP_ALVO}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QZP_ALVO}-g++-posix)
set(CMAKE_RC_COMPILER ${QZP_ALVO}-windres)
set(CMAKE_DLLTOOL ${QZP_ALVO}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${QZP_ALVO})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
