# The docs of a tree as a reader follows them: in each Markdown file, every
# relative link leads to a file or folder of that same tree, every anchor to
# a heading of the file it names, and every version written out (four
# numbers with dots) is the build's.
#   include(documentos.cmake)
#   qzp_confere_documentos(RAIZ ARQUIVOS VERSAO NOME): ARQUIVOS the .md
#   files, relative to RAIZ; NOME names the tree in the failure.
# Run as a script, it checks the sources' own docs, README.md and docs/*.md:
#   cmake -DRAIZ=SOURCES -DVERSAO=VERSION -P documentos.cmake
cmake_policy(VERSION 3.25)

# The text outside fenced code blocks, where a line is no heading and a
# bracket no link.
function(qzp_prosa texto saida)
    string(REGEX REPLACE "\n[ ]*```" "\n```" texto "\n${texto}")
    set(prosa "")
    while(TRUE)
        string(FIND "${texto}" "\n```" inicio)
        if(inicio EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${texto}" 0 ${inicio} antes)
        string(APPEND prosa "${antes}\n")
        math(EXPR inicio "${inicio} + 4")
        string(SUBSTRING "${texto}" ${inicio} -1 texto)
        # To the end of the closing fence's line; an unclosed block runs to
        # the end of the file.
        string(FIND "${texto}" "\n```" fim)
        if(fim EQUAL -1)
            set(texto "")
            break()
        endif()
        math(EXPR fim "${fim} + 4")
        string(SUBSTRING "${texto}" ${fim} -1 texto)
        string(FIND "${texto}" "\n" fim)
        if(fim EQUAL -1)
            set(texto "")
        else()
            string(SUBSTRING "${texto}" ${fim} -1 texto)
        endif()
    endwhile()
    string(APPEND prosa "${texto}")
    set(${saida} "${prosa}" PARENT_SCOPE)
endfunction()

# The anchors of a Markdown file's headings, as GitHub makes them: lower
# case, only letters, digits, blanks, hyphens and underscores kept (ASCII:
# these docs' headings are), each blank a hyphen, a repeated one followed by
# -1, -2 and so on.
function(qzp_ancoras arquivo saida)
    file(READ ${arquivo} texto)
    qzp_prosa("${texto}" prosa)
    # Nothing of these goes into an anchor; out first, they cannot split
    # the list of headings.
    string(REGEX REPLACE "[][;]" "" prosa "${prosa}")
    string(REGEX MATCHALL "\n#+ [^\n]*" titulos "${prosa}")
    set(ancoras "")
    foreach(titulo IN LISTS titulos)
        string(REGEX REPLACE "^\n#+ +" "" titulo "${titulo}")
        string(REGEX REPLACE "[ #]+$" "" titulo "${titulo}")
        string(TOLOWER "${titulo}" ancora)
        string(REGEX REPLACE "[^a-z0-9 _-]" "" ancora "${ancora}")
        string(REPLACE " " "-" ancora "${ancora}")
        set(primeira ${ancora})
        set(vez 0)
        while(ancora IN_LIST ancoras)
            math(EXPR vez "${vez} + 1")
            set(ancora ${primeira}-${vez})
        endwhile()
        list(APPEND ancoras ${ancora})
    endforeach()
    set(${saida} ${ancoras} PARENT_SCOPE)
endfunction()

function(qzp_confere_documentos raiz arquivos versao nome)
    cmake_path(SET raiz NORMALIZE "${raiz}/")
    set(erros "")
    foreach(relativo IN LISTS arquivos)
        set(arquivo ${raiz}${relativo})
        file(READ ${arquivo} texto)

        # Code blocks too: a command's comment may name the zip.
        string(REGEX MATCHALL "[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+" versoes "${texto}")
        foreach(escrita IN LISTS versoes)
            if(NOT escrita STREQUAL versao)
                string(APPEND erros "\n  ${relativo}: the version written ${escrita}, not ${versao}")
            endif()
        endforeach()

        # Links: [text](target), also where the text is code or wraps; not
        # in code, where a bracket is just a bracket.
        # A list splits on brackets and semicolons no more once they are out.
        qzp_prosa("${texto}" prosa)
        string(REGEX REPLACE "`[^`]*`" "" prosa "${prosa}")
        string(REPLACE "](" " QZP_LIGACAO(" prosa "${prosa}")
        string(REGEX REPLACE "[][;]" "" prosa "${prosa}")
        string(REGEX MATCHALL " QZP_LIGACAO\\([^)\n]*\\)" ligacoes "${prosa}")
        get_filename_component(pasta ${arquivo} DIRECTORY)
        foreach(ligacao IN LISTS ligacoes)
            string(REGEX REPLACE "^ QZP_LIGACAO\\((.*)\\)$" "\\1" alvo "${ligacao}")
            # A web address leads out of the tree, where nothing is checked.
            if(alvo MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:")
                continue()
            endif()
            string(FIND "${alvo}" "#" cerquilha)
            if(cerquilha EQUAL -1)
                set(caminho "${alvo}")
                set(ancora "")
            else()
                string(SUBSTRING "${alvo}" 0 ${cerquilha} caminho)
                math(EXPR cerquilha "${cerquilha} + 1")
                string(SUBSTRING "${alvo}" ${cerquilha} -1 ancora)
            endif()
            if(caminho STREQUAL "")
                set(destino ${arquivo})
            else()
                cmake_path(ABSOLUTE_PATH caminho BASE_DIRECTORY ${pasta} NORMALIZE
                    OUTPUT_VARIABLE destino)
                string(FIND "${destino}" "${raiz}" dentro)
                if(NOT dentro EQUAL 0)
                    string(APPEND erros "\n  ${relativo}: (${alvo}) leads out of the tree")
                    continue()
                elseif(NOT EXISTS ${destino})
                    string(APPEND erros "\n  ${relativo}: (${alvo}) leads to nothing in the tree")
                    continue()
                elseif(caminho MATCHES "/$" AND NOT IS_DIRECTORY ${destino})
                    string(APPEND erros "\n  ${relativo}: (${alvo}) is no folder")
                    continue()
                endif()
            endif()
            if(NOT ancora STREQUAL "")
                set(ancoras "")
                if(destino MATCHES "\\.md$")
                    qzp_ancoras(${destino} ancoras)
                endif()
                if(NOT ancora IN_LIST ancoras)
                    string(APPEND erros "\n  ${relativo}: (${alvo}) names no heading")
                endif()
            endif()
        endforeach()
    endforeach()
    if(erros)
        message(FATAL_ERROR "${nome}, its docs:${erros}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    file(GLOB qzp_documentos RELATIVE ${RAIZ} ${RAIZ}/*.md ${RAIZ}/docs/*.md)
    qzp_confere_documentos(${RAIZ} "${qzp_documentos}" ${VERSAO} "the sources")
    list(LENGTH qzp_documentos qzp_quantos)
    message(STATUS "${qzp_quantos} docs in ${RAIZ}: their links, anchors and versions hold")
endif()
