# Debian 12's LLVM, whose version is written here alone: its programs by their
# versioned names first (clang-14), then by the plain ones, which are links
# that another LLVM's packages may take over.
include_guard(GLOBAL)
set(QZP_LLVM_VERSAO 14)

# qzp_programa_llvm(VARIAVEL nome [find_program's options...]): the program
# `nome` of that LLVM, in the cache variable VARIAVEL.
function(qzp_programa_llvm variavel nome)
    find_program(${variavel} NAMES ${nome}-${QZP_LLVM_VERSAO} ${nome} ${ARGN})
endfunction()

# qzp_clang_com_mingw(VARIAVEL): the -isystem options with which clang parses
# C++ for the cross target (QZP_ALVO) with the cross compiler's C++ and
# Windows headers, in VARIAVEL. GCC's own headers (include/, include-fixed/)
# are left out: their intrinsics are not clang's.
function(qzp_clang_com_mingw variavel)
    set(opcoes)
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        if(NOT dir MATCHES "/include(-fixed)?$" OR dir MATCHES "${QZP_ALVO}/include$")
            list(APPEND opcoes -isystem${dir})
        endif()
    endforeach()
    set(${variavel} ${opcoes} PARENT_SCOPE)
endfunction()
