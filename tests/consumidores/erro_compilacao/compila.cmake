# Compiles the form FORMA of erro_compilacao.c (-DFORMA_FORMA), and expects
# either a clean compile or a failure with the given diagnostic: failing for
# another reason (a header that does not compile, say) fails the test. LEIAME
# among the options stands for the warning options of the README's C command
# line, read from the README given; UNICO set, the diagnostic must be the only
# error.
#   cmake -DCOMPILADOR=gcc[,option...] -DFONTE=erro_compilacao.c -DFORMA=WCHAR_T
#         -DOPCOES=a,b [-DLEIAME=README.md] [-DDIAGNOSTICO=REGEX [-DUNICO=1]]
#         -P compila.cmake
string(REPLACE "," ";" opcoes "${OPCOES}")
string(REPLACE "," ";" compilador "${COMPILADOR}")

list(FIND opcoes LEIAME posicao)
if(NOT posicao EQUAL -1)
    file(READ ${LEIAME} leiame)
    string(REGEX MATCH "\n## Using it from C\n.*" secao "${leiame}")
    string(REGEX MATCH "\n[a-z0-9_]+-w64-mingw32-gcc ([^\n]*)" linha "${secao}")
    if(NOT linha)
        message(FATAL_ERROR "README: no C command line under \"Using it from C\"")
    endif()
    separate_arguments(argumentos UNIX_COMMAND "${CMAKE_MATCH_1}")
    set(avisos)
    foreach(argumento IN LISTS argumentos)
        if(argumento MATCHES "^-(std=|W)")
            list(APPEND avisos ${argumento})
        endif()
    endforeach()
    list(REMOVE_AT opcoes ${posicao})
    list(INSERT opcoes ${posicao} ${avisos})
    message(STATUS "the README's options: ${avisos}")
endif()

# The compilers' own words, with plain quotes.
set(ENV{LC_ALL} C)
execute_process(COMMAND ${compilador} ${opcoes} -DFORMA_${FORMA} -fsyntax-only ${FONTE}
    RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT DIAGNOSTICO)
    if(NOT resultado EQUAL 0 OR NOT saida STREQUAL "")
        message(FATAL_ERROR "expected a clean compile, got ${resultado}:\n${saida}")
    endif()
    message(STATUS "compiled cleanly")
elseif(resultado EQUAL 0)
    message(FATAL_ERROR "expected a failed compile, but it compiled:\n${saida}")
elseif(NOT saida MATCHES "${DIAGNOSTICO}")
    message(FATAL_ERROR "failed, but without \"${DIAGNOSTICO}\":\n${saida}")
else()
    string(REGEX MATCHALL "error: " erros "${saida}")
    list(LENGTH erros quantos)
    if(UNICO AND NOT quantos EQUAL 1)
        message(FATAL_ERROR "failed as expected, but with ${quantos} errors:\n${saida}")
    endif()
    message(STATUS "failed as expected:\n${saida}")
endif()
