# Cross build for 32-bit Windows with MinGW-w64. The posix thread model is
# used because GoogleTest needs std::mutex; everything links statically.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(QZP_ALVO i686-w64-mingw32)

set(CMAKE_C_COMPILER ${QZP_ALVO}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QZP_ALVO}-g++-posix)
set(CMAKE_RC_COMPILER ${QZP_ALVO}-windres)
set(CMAKE_DLLTOOL ${QZP_ALVO}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${QZP_ALVO})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE2 is the processor floor: the comparison searches many units at a time.
set(CMAKE_C_FLAGS_INIT -msse2)
set(CMAKE_CXX_FLAGS_INIT -msse2)
