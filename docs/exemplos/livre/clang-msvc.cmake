# clang for the MSVC target, linked by lld-link, with no MSVC headers, C
# runtime or Windows SDK: only what the host brings itself.
#   -DALVO=i686-pc-windows-msvc (or x86_64-pc-windows-msvc)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER_TARGET ${ALVO})
if(NOT CMAKE_C_COMPILER)
    set(CMAKE_C_COMPILER clang)
endif()
set(CMAKE_C_FLAGS_INIT "-ffreestanding -fuse-ld=lld")
# With no C runtime, the compiler checks build libraries, not programs, and
# no program links Windows' usual libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ALVO)
