# Checks that a host imports every export of QZPravelo01.dll it calls by name.
#   cmake -DOBJDUMP=objdump -DPROGRAMA=host.exe -P importa_por_nome.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAMA} OUTPUT_VARIABLE tabelas RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAMA} failed")
endif()
# The import entries of QZPravelo01.dll: from its name to the next blank line.
if(NOT tabelas MATCHES "DLL Name: QZPravelo01\\.dll\n[^\n]*\n(([^\n]+\n)*)")
    message(FATAL_ERROR "${PROGRAMA} does not import QZPravelo01.dll:\n${tabelas}")
endif()
set(entradas "${CMAKE_MATCH_1}")
foreach(nome IN ITEMS DLL_VersaoBancoEhMenor DLL_VersaoPravelo01 DLL_InicializaPravelo01
        DLL_FinalizaPravelo01)
    if(NOT entradas MATCHES "[ \t]${nome}\n")
        message(FATAL_ERROR "${PROGRAMA} does not import ${nome} by name:\n${entradas}")
    endif()
endforeach()
message(STATUS "${PROGRAMA} imports by name:\n${entradas}")
