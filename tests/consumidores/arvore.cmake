# The one check of a package tree, for the install and for the unzipped zip:
# it must hold exactly the files it should, none missing and nothing of the
# tests' (GoogleTest) or of the build's besides; its docs may lead only to
# what it holds, and write only its version (documentos.cmake); and no text
# of it may name a folder that only the sources have, which a user never
# sees.
#   qzp_confere_arvore(PASTA ESPERADOS FONTES NOME VERSAO [PREFIXO]):
#   ESPERADOS a,b,..., each under PREFIXO (a top folder) in PASTA; FONTES
#   a,b,..., the sources' folders; NOME names the tree in the failure. Leaves
#   the number of files in qzp_arvore_arquivos.
include(${CMAKE_CURRENT_LIST_DIR}/../documentos.cmake)

function(qzp_confere_arvore pasta esperados fontes nome versao)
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

    # A folder named as a path's start: not after a letter, a dot or a slash
    # (lib/cmake/ is the tree's own). Binaries are left out.
    string(REPLACE "," "|" fontes "${fontes}")
    set(erros "")
    foreach(arquivo IN LISTS achados)
        if(arquivo MATCHES "\\.(dll|exe|lib|a)$")
            continue()
        endif()
        file(STRINGS ${pasta}/${arquivo} linhas REGEX "(^|[^A-Za-z0-9_./-])(${fontes})/")
        foreach(linha IN LISTS linhas)
            string(APPEND erros "\n  ${arquivo}: ${linha}")
        endforeach()
    endforeach()
    if(erros)
        message(FATAL_ERROR "${nome}: texts that name a folder of the sources:${erros}")
    endif()
    list(LENGTH achados quantos)
    set(qzp_arvore_arquivos ${quantos} PARENT_SCOPE)
endfunction()
