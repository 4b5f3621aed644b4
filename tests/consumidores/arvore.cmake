# The one check of a package tree, for the install and for the unzipped zip:
# it must hold exactly the files it should, none missing and nothing of the
# tests' (GoogleTest) or of the build's besides; and its docs may lead only to
# what it holds, and write only its version (documentos.cmake).
#   qzp_confere_arvore(PASTA ESPERADOS NOME VERSAO [PREFIXO]): ESPERADOS
#   a,b,..., each under PREFIXO (a top folder) in PASTA; NOME names the tree
#   in the failure. Leaves the number of files in qzp_arvore_arquivos.
include(${CMAKE_CURRENT_LIST_DIR}/../documentos.cmake)

function(qzp_confere_arvore pasta esperados nome versao)
    file(GLOB_RECURSE achados RELATIVE ${pasta} ${pasta}/*)
    string(REPLACE "," ";" esperados "${esperados}")
    if(ARGN)
        list(TRANSFORM esperados PREPEND ${ARGN})
    endif()
    set(faltam ${esperados})
    list(REMOVE_ITEM faltam ${achados})
    set(sobram ${achados})
    list(REMOVE_ITEM sobram ${esperados})
    if(faltam OR sobram)
        message(FATAL_ERROR "${nome}: missing [${faltam}], unexpected [${sobram}]")
    endif()
    file(GLOB_RECURSE documentos RELATIVE ${pasta}/${ARGN} ${pasta}/${ARGN}*.md)
    qzp_confere_documentos(${pasta}/${ARGN} "${documentos}" ${versao} "${nome}")
    list(LENGTH achados quantos)
    set(qzp_arvore_arquivos ${quantos} PARENT_SCOPE)
endfunction()
