# The package's pkg-config file as a MinGW host takes it: Debian's pkgconf,
# with the unzipped package's lib/pkgconfig as its only search path, gives
# the flags with which a C99 host compiles and links. pkgconf must read the
# build's version there, and every folder its flags name must lie inside the
# unzipped package (a prefix written at build time would name another).
#   cmake -DPKGCONF=pkgconf -DINSTALADO=DIR -DVERSAO=V -DCOMPILADOR=CC
#         -DFONTE=host.c -DPROGRAMA=host.exe -P pkgconfig.cmake
set(ENV{PKG_CONFIG_LIBDIR} ${INSTALADO}/lib/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

function(pkgconf saida)
    execute_process(COMMAND ${PKGCONF} ${ARGN} QZPravelo01 RESULT_VARIABLE resultado
        OUTPUT_VARIABLE texto ERROR_VARIABLE erro OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "pkgconf ${ARGN} QZPravelo01: ${resultado}\n${texto}${erro}")
    endif()
    set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

pkgconf(versao --modversion)
if(NOT versao STREQUAL VERSAO)
    message(FATAL_ERROR "QZPravelo01.pc gives the version '${versao}', the build's is ${VERSAO}")
endif()

pkgconf(opcoes --cflags --libs)
separate_arguments(opcoes UNIX_COMMAND "${opcoes}")
cmake_path(SET raiz NORMALIZE "${INSTALADO}/")
foreach(opcao IN LISTS opcoes)
    if(opcao MATCHES "^-[IL](.*)")
        cmake_path(SET pasta NORMALIZE "${CMAKE_MATCH_1}/")
        string(FIND "${pasta}" "${raiz}" posicao)
        if(NOT posicao EQUAL 0)
            message(FATAL_ERROR "QZPravelo01.pc: ${opcao} lies outside the package, ${INSTALADO}")
        endif()
    endif()
endforeach()
message(STATUS "pkgconf --cflags --libs QZPravelo01: ${opcoes}")

execute_process(COMMAND ${COMPILADOR} -std=c99 -pedantic -Wall -Wextra -Wconversion -Werror
        ${FONTE} ${opcoes} -o ${PROGRAMA}
    RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "${COMPILADOR} with pkgconf's flags: ${resultado}\n${saida}")
endif()
