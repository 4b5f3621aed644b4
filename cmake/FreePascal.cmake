# Free Pascal for the Pascal tests: Debian's native compiler, on both builds,
# and where Free Pascal hosts are tested (QZP_PASCAL) the cross compiler for
# 32-bit Windows and its RTL, which scripts/fpc-win32.sh builds into a cache
# outside the repository (scripts/setup.sh runs it).
#   QZP_FPC_NATIVO          the native x86-64 compiler
#   QZP_FPC_WIN32           ppcross386
#   QZP_FPC_WIN32_RAIZ      its folder: bin/ppcross386, units/i386-win32/
#   QZP_FPC_WIN32_UNIDADES  its RTL's units (i386-win32)
#   QZP_FPC_OPCOES          what every host is compiled with: no fpc.cfg (Debian's
#                           names no Windows units), warnings as errors
find_program(QZP_FPC_NATIVO NAMES ppcx64 fpc REQUIRED DOC "Debian's Free Pascal for x86-64")
if(NOT QZP_PASCAL)
    return()
endif()
# The cache's folder, as the script that fills it names it.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/fpc-win32.sh --pasta
    OUTPUT_VARIABLE qzp_fpc_cache OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
find_program(QZP_FPC_WIN32 ppcross386 HINTS ${qzp_fpc_cache}/bin
    DOC "Free Pascal's cross compiler for 32-bit Windows (scripts/fpc-win32.sh)")
if(NOT QZP_FPC_WIN32)
    message(FATAL_ERROR "Free Pascal's cross compiler for 32-bit Windows (ppcross386) was not found "
        "in ${qzp_fpc_cache}/bin: run scripts/setup.sh, or scripts/fpc-win32.sh, or set QZP_FPC_WIN32")
endif()
get_filename_component(qzp_fpc_raiz ${QZP_FPC_WIN32} DIRECTORY)
get_filename_component(qzp_fpc_raiz ${qzp_fpc_raiz} DIRECTORY)
set(QZP_FPC_WIN32_RAIZ ${qzp_fpc_raiz})
set(QZP_FPC_WIN32_UNIDADES ${qzp_fpc_raiz}/units/i386-win32)
if(NOT EXISTS ${QZP_FPC_WIN32_UNIDADES}/system.ppu)
    message(FATAL_ERROR "no system.ppu in ${QZP_FPC_WIN32_UNIDADES}: run scripts/fpc-win32.sh")
endif()
set(QZP_FPC_OPCOES -n -Twin32 -Pi386 -Sew -Fu${QZP_FPC_WIN32_UNIDADES})
