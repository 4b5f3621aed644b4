# What differs between the DLL's two builds, chosen once from the toolchain;
# the tree's own CMake files read these and test nothing else.
#   QZP_PLATAFORMA        win32 or win64: the zip's and the tests' names
#   QZP_32_BITS           32-bit x86: stdcall, 4-byte aligned callers, frame
#                         handlers instead of unwind tables
#   QZP_DECORA_STDCALL    exports decorated as _NAME@BYTES
#   QZP_MAQUINA_LLVM      the machine as dlltool and objdump name it
#   QZP_ALVO_MSVC         clang's target triple for MSVC-style hosts
#   QZP_OUTRA_TOOLCHAIN   the other bitness's toolchain file
#   QZP_BITNESS           the package version file's word for this one
#   QZP_PASCAL            Free Pascal hosts: the memory unit, the Lazarus package
#                         and the examples that need them ship, and such hosts
#                         are tested. QZPravelo01.pas and its version constants
#                         ship in both, for the platform's programs of either
#                         bitness
#   QZP_FAMILIA_CPU_MESON the processor's family and the processor, as the
#   QZP_CPU_MESON         cross files of Meson name them (cpu_family, cpu)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(QZP_PLATAFORMA win64)
    set(QZP_32_BITS OFF)
    set(QZP_MAQUINA_LLVM i386:x86-64)
    set(QZP_ALVO_MSVC x86_64-pc-windows-msvc)
    set(QZP_OUTRA_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/i686-w64-mingw32.cmake)
    set(QZP_BITNESS 64bit)
    set(QZP_FAMILIA_CPU_MESON x86_64)
    set(QZP_CPU_MESON x86_64)
else()
    set(QZP_PLATAFORMA win32)
    set(QZP_32_BITS ON)
    set(QZP_MAQUINA_LLVM i386)
    set(QZP_ALVO_MSVC i686-pc-windows-msvc)
    set(QZP_OUTRA_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/x86_64-w64-mingw32.cmake)
    set(QZP_BITNESS 32bit)
    set(QZP_FAMILIA_CPU_MESON x86)
    set(QZP_CPU_MESON i686)
endif()
# Free Pascal's 64-bit string record is not the DLL's, and 64-bit Windows
# decorates no name.
set(QZP_DECORA_STDCALL ${QZP_32_BITS})
set(QZP_PASCAL ${QZP_32_BITS})
