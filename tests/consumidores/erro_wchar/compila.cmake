# Compiles erro_wchar.c, and expects either a clean compile or a failure with
# the given diagnostic: failing for another reason (a header that does not
# compile, say) fails the test.
#   cmake -DCOMPILADOR=gcc -DFONTE=erro_wchar.c -DFORMA=1 -DOPCOES=a,b
#         [-DDIAGNOSTICO=REGEX] -P compila.cmake
string(REPLACE "," ";" opcoes "${OPCOES}")
# The compilers' own words, with plain quotes.
set(ENV{LC_ALL} C)
execute_process(COMMAND ${COMPILADOR} ${opcoes} -DFORMA=${FORMA} -fsyntax-only ${FONTE}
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
    message(STATUS "failed as expected:\n${saida}")
endif()
