# What both cross toolchains share; each sets QZP_ALVO (the MinGW-w64 target
# triple) and the processor before it includes this. The posix thread model
# is used because GoogleTest needs std::mutex; everything links statically.
# The DLL links with the same driver: it starts no thread and uses no lock
# of the runtime, so no winpthread code reaches it (its imports are tested).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${QZP_ALVO}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QZP_ALVO}-g++-posix)
set(CMAKE_RC_COMPILER ${QZP_ALVO}-windres)
set(CMAKE_DLLTOOL ${QZP_ALVO}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${QZP_ALVO})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
