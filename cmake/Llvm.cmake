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
