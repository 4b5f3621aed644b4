# The exit statuses as pravelo.exe's help gives them and as the user README's
# table gives them, both as the package ships them: the same statuses, in the
# same order, each in the same words (the README's backticks and both files'
# line breaks aside), and the loader's status with the same decimal. Scripts
# act on these words: a wrong one there (a 1 said to be "lower") misleads a
# script as much as a wrong status does.
#   cmake -DWINE=RUNNER -DPRAVELO=bin/pravelo.exe -DLEIAME=README.md -P ajuda_e_leiame.cmake
foreach(variavel IN ITEMS WINE PRAVELO LEIAME)
    if(NOT DEFINED ${variavel})
        message(FATAL_ERROR "ajuda_e_leiame: -D${variavel}=... is missing")
    endif()
endforeach()

execute_process(COMMAND ${WINE} ${PRAVELO} --help OUTPUT_VARIABLE ajuda RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "pravelo --help ended with ${status}")
endif()
string(REPLACE "\r\n" "\n" ajuda "${ajuda}")
file(READ ${LEIAME} leiame)

# A table's words as both files write them: no backticks, one blank between
# words.
function(qzp_palavras variavel texto)
    string(REPLACE "`" "" texto "${texto}")
    string(REGEX REPLACE "[ \n]+" " " texto "${texto}")
    string(STRIP "${texto}" texto)
    set(${variavel} "${texto}" PARENT_SCOPE)
endfunction()

# The help's table, one "N: words" line a status: after its heading, a row
# is "  N  words", its words going on in lines indented by five.
if(NOT ajuda MATCHES "\nExit status [^\n]*:\n((  [0-9]+  [^\n]*\n|     [^\n]*\n)+)")
    message(FATAL_ERROR "pravelo --help shows no exit-status table:\n${ajuda}")
endif()
string(REPLACE "\n     " " " linhas "\n${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n  ([0-9]+)  " "\n\\1: " linhas "${linhas}")
string(REGEX REPLACE " +" " " linhas "${linhas}")
string(REPLACE "`" "" linhas "${linhas}")
string(STRIP "${linhas}" tabela_ajuda)
# The loader's status follows it, in hexadecimal and in decimal.
qzp_palavras(frase "${ajuda}")
if(NOT frase MATCHES "the loader's (0x[0-9A-F]+) \\((-[0-9]+)\\)")
    message(FATAL_ERROR "pravelo --help names no loader's status")
endif()
set(carregador_ajuda ${CMAKE_MATCH_1})
set(decimal_ajuda ${CMAKE_MATCH_2})

# The README's table, the same way: its rows of numbers, then the loader's.
if(NOT leiame MATCHES "\n\\| Exit status \\| Meaning \\|\n\\|---\\|---\\|\n((\\|[^\n]*\n)+)")
    message(FATAL_ERROR "${LEIAME} holds no exit-status table")
endif()
set(linhas "\n${CMAKE_MATCH_1}")
if(NOT linhas MATCHES "\n\\| (0x[0-9A-F]+) \\| ([^\n]*) \\|\n")
    message(FATAL_ERROR "${LEIAME}: the exit-status table has no row for the loader's status")
endif()
set(carregador_leiame ${CMAKE_MATCH_1})
qzp_palavras(significado "${CMAKE_MATCH_2}")
string(REPLACE "${CMAKE_MATCH_0}" "\n" linhas "${linhas}")
string(REGEX REPLACE "\n\\| ([0-9]+) \\| ([^\n]*) \\|" "\n\\1: \\2" linhas "${linhas}")
string(REGEX REPLACE " +" " " linhas "${linhas}")
string(REPLACE "`" "" linhas "${linhas}")
string(STRIP "${linhas}" tabela_leiame)

if(NOT tabela_leiame STREQUAL tabela_ajuda)
    message(FATAL_ERROR "the exit statuses differ between the help and ${LEIAME}:\n"
        "help:\n${tabela_ajuda}\nREADME:\n${tabela_leiame}")
endif()
if(NOT carregador_leiame STREQUAL carregador_ajuda)
    message(FATAL_ERROR "the loader's status is ${carregador_ajuda} in the help, "
        "${carregador_leiame} in ${LEIAME}")
endif()
if(NOT significado MATCHES " ${decimal_ajuda}\\)?$")
    message(FATAL_ERROR "${LEIAME}: the loader's row does not end in the help's decimal, "
        "${decimal_ajuda}: '${significado}'")
endif()
# The decimal is the status as %ERRORLEVEL% shows it, a signed 32-bit number.
math(EXPR com_sinal "(${carregador_ajuda} ^ 0x80000000) - 0x80000000")
if(NOT com_sinal EQUAL decimal_ajuda)
    message(FATAL_ERROR "${carregador_ajuda} is ${com_sinal} as a signed number, not the "
        "${decimal_ajuda} that the help and the README give")
endif()
message(STATUS "the help and the README give the same exit statuses:\n${tabela_ajuda}\n"
    "${carregador_ajuda}: ${decimal_ajuda}")
