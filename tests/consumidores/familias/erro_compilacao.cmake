# Mistakes with the package's headers stop the compile, each with its own
# diagnostic; the right way compiles cleanly under every warning. With GCC and
# clang, in C and C++: in C with the options of the README's C command line,
# read from the README that ships (LEIAME below), in C++ with no option at all.
#   consumidores.erro_compilacao.COMPILER.CASE   c, cpp (GCC's C and C++), clang
#                              (C), clangxx (C++ with MinGW's C++ headers)
# Fixtures: instalado. Uses qzp_exige_testes, QZP_CLANG.
#
# The forms are erro_compilacao/erro_compilacao.c's, each opened there by its
# defined(FORMA_NOME) line, from which they are read here: a test names its
# form NOME, which the compile gets as -DFORMA_NOME. A form no test compiles
# stops the configure, as one the file lacks does.
#   qzp_erro_compilacao(NAME COMPILER FORM DIAGNOSTIC OPTION...); DIAGNOSTIC ""
#   for a clean compile; UNICO among the options: the diagnostic is the only
#   error; LEIAME: the README's C options.
set(qzp_erro_fonte ${qzp_fonte}/erro_compilacao/erro_compilacao.c)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qzp_erro_fonte})
set(qzp_forma_linha "^#(el)?if defined\\(FORMA_([A-Z0-9_]+)\\)")
file(STRINGS ${qzp_erro_fonte} qzp_formas REGEX "${qzp_forma_linha}")
list(TRANSFORM qzp_formas REPLACE "${qzp_forma_linha}.*" "\\2")
set(qzp_formas_sem_repetir ${qzp_formas})
list(REMOVE_DUPLICATES qzp_formas_sem_repetir)
if(NOT qzp_formas STREQUAL qzp_formas_sem_repetir)
    message(FATAL_ERROR "erro_compilacao.c names a form twice: ${qzp_formas}")
endif()
set(qzp_formas_sem_teste ${qzp_formas})
function(qzp_erro_compilacao nome compilador forma diagnostico)
    if(NOT forma IN_LIST qzp_formas)
        message(FATAL_ERROR "consumidores.erro_compilacao.${nome}: erro_compilacao.c has no "
            "form FORMA_${forma}; its forms: ${qzp_formas}")
    endif()
    list(REMOVE_ITEM qzp_formas_sem_teste ${forma})
    set(qzp_formas_sem_teste ${qzp_formas_sem_teste} PARENT_SCOPE)
    set(opcoes ${ARGN})
    set(unico 0)
    list(FIND opcoes UNICO posicao)
    if(NOT posicao EQUAL -1)
        list(REMOVE_AT opcoes ${posicao})
        set(unico 1)
    endif()
    string(REPLACE ";" "," opcoes "${opcoes};-I${QZP_INSTALADO}/include")
    add_test(NAME consumidores.erro_compilacao.${nome}
        COMMAND ${CMAKE_COMMAND} -DCOMPILADOR=${compilador} -DFONTE=${qzp_erro_fonte}
            -DFORMA=${forma} -DOPCOES=${opcoes} -DDIAGNOSTICO=${diagnostico} -DUNICO=${unico}
            -DLEIAME=${QZP_INSTALADO}/share/doc/QZPravelo01/README.md
            -P ${qzp_fonte}/erro_compilacao/compila.cmake)
    set_tests_properties(consumidores.erro_compilacao.${nome} PROPERTIES
        FIXTURES_REQUIRED instalado)
endfunction()
set(qzp_todos_os_avisos -Wall -Wextra -Wpedantic -Wconversion -Wcast-qual -Werror)
# clang for C++ with MinGW's C++ headers, as clang-tidy takes them
# (cmake/Estilo.cmake).
qzp_clang_com_mingw(qzp_clangxx)
set(qzp_clangxx ${QZP_CLANG} --driver-mode=g++ --target=${QZP_ALVO} ${qzp_clangxx})
string(REPLACE ";" "," qzp_clangxx "${qzp_clangxx}")

set(qzp_vazio "QZP_TEXTO_CONSTANTE: no constant of an empty literal, the empty text is NULL")
# The empty constant's cases, by where it stands: forms VAZIO_NO_ARQUIVO and
# VAZIO_NA_FUNCAO.
set(qzp_lugares_vazio no_arquivo na_funcao)
set(qzp_c_incompativel "error: passing argument 1 of 'DLL_VersaoBancoEhMenor' from incompatible pointer type \\[-Werror=incompatible-pointer-types\\]")
qzp_erro_compilacao(c.constante ${CMAKE_C_COMPILER} CERTA "" -std=c99 ${qzp_todos_os_avisos})
# A freestanding host that has the C library's headers keeps the helpers.
qzp_erro_compilacao(c.independente ${CMAKE_C_COMPILER} CERTA ""
    -ffreestanding -std=c99 ${qzp_todos_os_avisos})
qzp_erro_compilacao(c.wchar_t ${CMAKE_C_COMPILER} WCHAR_T "${qzp_c_incompativel}" LEIAME)
qzp_erro_compilacao(c.uint16_t ${CMAKE_C_COMPILER} UINT16_T "${qzp_c_incompativel}" LEIAME)
qzp_erro_compilacao(c.sem_endereco ${CMAKE_C_COMPILER} SEM_ENDERECO
    "error: passing argument 1 of 'DLL_VersaoPravelo01' from incompatible pointer type \\[-Werror=incompatible-pointer-types\\]"
    LEIAME)
qzp_erro_compilacao(c.nulo ${CMAKE_C_COMPILER} NULO
    "error: argument 1 null where non-null expected \\[-Werror=nonnull\\]" LEIAME)
foreach(qzp_onde IN LISTS qzp_lugares_vazio)
    string(TOUPPER vazio_${qzp_onde} qzp_forma)
    qzp_erro_compilacao(c.vazio_${qzp_onde} ${CMAKE_C_COMPILER} ${qzp_forma}
        "error: static assertion failed: \"${qzp_vazio}\"" UNICO LEIAME)
    qzp_erro_compilacao(cpp.vazio_${qzp_onde} ${CMAKE_CXX_COMPILER} ${qzp_forma}
        "error: static assertion failed: ${qzp_vazio}" UNICO -x c++)
endforeach()
qzp_exige_testes(erro_compilacao.c.vazio_no_arquivo erro_compilacao.c.vazio_na_funcao
    erro_compilacao.cpp.vazio_no_arquivo erro_compilacao.cpp.vazio_na_funcao)

qzp_erro_compilacao(cpp.constante ${CMAKE_CXX_COMPILER} CERTA ""
    -x c++ -std=c++14 ${qzp_todos_os_avisos})
qzp_erro_compilacao(cpp.hpp ${CMAKE_CXX_COMPILER} CERTA ""
    -x c++ -std=c++17 -DCOM_HPP ${qzp_todos_os_avisos})
qzp_erro_compilacao(cpp.wchar_t ${CMAKE_CXX_COMPILER} WCHAR_T
    "error: cannot convert 'const wchar_t\\*' to 'QZP_Texto' {aka 'QZP_RegistroDeTexto\\*'}" -x c++)
qzp_erro_compilacao(cpp.uint16_t ${CMAKE_CXX_COMPILER} UINT16_T
    "error: cannot convert 'const uint16_t\\*' {aka 'const short unsigned int\\*'} to 'QZP_Texto' {aka 'QZP_RegistroDeTexto\\*'}"
    -x c++)
# Below each header's minimum, its #error alone.
set(qzp_cpp14 "error: #error \"QZPravelo01.h needs C\\+\\+14 or later \\(-std=c\\+\\+14, /std:c\\+\\+14\\) when compiled as C\\+\\+\"")
set(qzp_cpp17 "error: #error \"QZPravelo01.hpp needs C\\+\\+17 or later \\(-std=c\\+\\+17, /std:c\\+\\+17\\)\\. C hosts include QZPravelo01.h\"")
qzp_erro_compilacao(cpp.cpp11 ${CMAKE_CXX_COMPILER} SO_CABECALHO "${qzp_cpp14}" UNICO
    -x c++ -std=c++11)
qzp_erro_compilacao(cpp.hpp_cpp14 ${CMAKE_CXX_COMPILER} SO_CABECALHO "${qzp_cpp17}" UNICO
    -x c++ -std=c++14 -DCOM_HPP)

set(qzp_clang_texto "to parameter of type 'QZP_Texto' \\(aka 'struct QZP_RegistroDeTexto \\*'\\) \\[-Werror,-Wincompatible-pointer-types\\]")
qzp_erro_compilacao(clang.constante ${QZP_CLANG} CERTA ""
    --target=${QZP_ALVO} -std=c99 ${qzp_todos_os_avisos})
qzp_erro_compilacao(clang.wchar_t ${QZP_CLANG} WCHAR_T
    "error: incompatible pointer types passing 'unsigned short\\[4\\]' ${qzp_clang_texto}"
    --target=${QZP_ALVO} LEIAME)
qzp_erro_compilacao(clang.uint16_t ${QZP_CLANG} UINT16_T
    "error: incompatible pointer types passing 'const uint16_t\\[4\\]' \\(aka 'const unsigned short\\[4\\]'\\) ${qzp_clang_texto}"
    --target=${QZP_ALVO} LEIAME)
qzp_erro_compilacao(clang.sem_endereco ${QZP_CLANG} SEM_ENDERECO
    "error: incompatible pointer types passing 'QZP_Texto' \\(aka 'struct QZP_RegistroDeTexto \\*'\\) to parameter of type 'QZP_Texto \\*' \\(aka 'struct QZP_RegistroDeTexto \\*\\*'\\). take the address with & \\[-Werror,-Wincompatible-pointer-types\\]"
    --target=${QZP_ALVO} LEIAME)
qzp_erro_compilacao(clang.nulo ${QZP_CLANG} NULO
    "error: null passed to a callee that requires a non-null argument \\[-Werror,-Wnonnull\\]"
    --target=${QZP_ALVO} LEIAME)
foreach(qzp_onde IN LISTS qzp_lugares_vazio)
    string(TOUPPER vazio_${qzp_onde} qzp_forma)
    qzp_erro_compilacao(clang.vazio_${qzp_onde} ${QZP_CLANG} ${qzp_forma}
        "error: static_assert failed due to requirement '[^']+' \"${qzp_vazio}\"" UNICO
        --target=${QZP_ALVO} LEIAME)
endforeach()
qzp_exige_testes(erro_compilacao.clang.vazio_no_arquivo erro_compilacao.clang.vazio_na_funcao)
# With no C library at all (clang for the MSVC target, without the Windows
# SDK), the header says which macro a host must define, and nothing else.
qzp_erro_compilacao(clang.sem_biblioteca_c ${QZP_CLANG} SO_CABECALHO
    "error: \"QZPravelo01.h: <string.h> not found: a host without a C library defines QZPRAVELO01_SEM_AUXILIARES before including this file\""
    UNICO --target=${QZP_ALVO_MSVC} -ffreestanding)
qzp_erro_compilacao(clangxx.constante ${qzp_clangxx} CERTA ""
    -x c++ -std=c++14 ${qzp_todos_os_avisos})
qzp_erro_compilacao(clangxx.hpp ${qzp_clangxx} CERTA ""
    -x c++ -std=c++17 -DCOM_HPP ${qzp_todos_os_avisos})
qzp_erro_compilacao(clangxx.cpp11 ${qzp_clangxx} SO_CABECALHO
    "error: \"QZPravelo01.h needs C\\+\\+14 or later \\(-std=c\\+\\+14, /std:c\\+\\+14\\) when compiled as C\\+\\+\""
    UNICO -x c++ -std=c++11)
# NULL through the export's pointer type, which GCC sees. Below C99, and the
# C++ header with QZPRAVELO01_SEM_AUXILIARES, one #error; below C++17, the C++
# header's #error alone, the C header quiet in it even below C++14, and the C
# header's API still compiling from C++14.
set(qzp_c99 "QZPravelo01.h needs C99 or later \\(-std=c99\\) when compiled as C")
set(qzp_sem_auxiliares "QZPravelo01.hpp needs the helpers that QZPRAVELO01_SEM_AUXILIARES leaves out, to make and free its texts\\. Hosts without them include QZPravelo01.h")
qzp_erro_compilacao(c.nulo_pelo_tipo ${CMAKE_C_COMPILER} NULO_PELO_TIPO
    "error: argument 1 null where non-null expected \\[-Werror=nonnull\\]" LEIAME)
qzp_erro_compilacao(c.c89 ${CMAKE_C_COMPILER} SO_CABECALHO "error: #error \"${qzp_c99}\"" UNICO
    -std=c89)
qzp_erro_compilacao(clang.c89 ${QZP_CLANG} SO_CABECALHO "error: \"${qzp_c99}\"" UNICO
    --target=${QZP_ALVO} -std=c89)
qzp_erro_compilacao(cpp.hpp_sem_auxiliares ${CMAKE_CXX_COMPILER} SO_CABECALHO
    "error: #error \"${qzp_sem_auxiliares}\"" UNICO
    -x c++ -std=c++17 -DCOM_HPP -DQZPRAVELO01_SEM_AUXILIARES)
qzp_erro_compilacao(clangxx.hpp_sem_auxiliares ${qzp_clangxx} SO_CABECALHO
    "error: \"${qzp_sem_auxiliares}\"" UNICO -x c++ -std=c++17 -DCOM_HPP -DQZPRAVELO01_SEM_AUXILIARES)
qzp_erro_compilacao(cpp.hpp_cpp11 ${CMAKE_CXX_COMPILER} SO_CABECALHO "${qzp_cpp17}" UNICO
    -x c++ -std=c++11 -DCOM_HPP)
qzp_erro_compilacao(cpp.hpp_cpp14_api_c ${CMAKE_CXX_COMPILER} CERTA "${qzp_cpp17}" UNICO
    -x c++ -std=c++14 -DCOM_HPP)
# A view of a temporary string.
qzp_erro_compilacao(cpp.vista_temporaria ${CMAKE_CXX_COMPILER} VISTA_TEMPORARIA
    "error: conversion from 'std::u16string' {aka 'std::__cxx11::basic_string<char16_t>'} to non-scalar type 'const QZPravelo01::Vista' requested"
    UNICO -x c++ -std=c++17 -DCOM_HPP)
qzp_erro_compilacao(clangxx.vista_temporaria ${qzp_clangxx} VISTA_TEMPORARIA
    "error: no viable conversion from 'std::u16string' \\(aka 'basic_string<char16_t>'\\) to 'const QZPravelo01::Vista'"
    UNICO -x c++ -std=c++17 -DCOM_HPP)
# A constant released as a counted text, whose count would be written: in C
# with the README's options (GCC's -Werror=discarded-qualifiers, clang's
# -Wincompatible-pointer-types), in C++ always.
qzp_erro_compilacao(c.libera_constante ${CMAKE_C_COMPILER} LIBERA_CONSTANTE
    "error: passing argument 1 of 'QZP_LiberaTexto' discards 'const' qualifier from pointer target type \\[-Werror=discarded-qualifiers\\]"
    LEIAME)
qzp_erro_compilacao(clang.libera_constante ${QZP_CLANG} LIBERA_CONSTANTE
    "error: passing 'const QZP_Texto \\*' \\(aka 'struct QZP_RegistroDeTexto \\*const \\*'\\) to parameter of type 'QZP_Texto \\*' \\(aka 'struct QZP_RegistroDeTexto \\*\\*'\\) discards qualifiers \\[-Werror,-Wincompatible-pointer-types-discards-qualifiers\\]"
    --target=${QZP_ALVO} LEIAME)
qzp_erro_compilacao(cpp.libera_constante ${CMAKE_CXX_COMPILER} LIBERA_CONSTANTE
    "error: invalid conversion from 'QZP_RegistroDeTexto\\* const\\*' to 'QZP_RegistroDeTexto\\*\\*' \\[-fpermissive\\]"
    -x c++)

if(qzp_formas_sem_teste)
    message(FATAL_ERROR "erro_compilacao.c's forms that no test compiles: ${qzp_formas_sem_teste}")
endif()
