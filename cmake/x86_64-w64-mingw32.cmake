# Cross build for 64-bit Windows with MinGW-w64: the 64-bit twin of the DLL,
# from the same sources.
set(QZP_ALVO x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
