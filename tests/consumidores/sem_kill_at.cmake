# A host linked to an import library made from the package's .def without
# dlltool's -k, as ABI.md describes it: it links, its import table names the
# decorated DLL_VersaoPravelo01@4, which the DLL does not export, and under
# Wine it stops at its first call of the DLL, having printed nothing.
#   cmake -DDLLTOOL=dlltool -DCOMPILADOR=gcc -DOBJDUMP=objdump -DWINE=wine.sh
#         -DINSTALADO=DIR -DFONTE=basico.c -DTRABALHO=DIR -P sem_kill_at.cmake
file(REMOVE_RECURSE ${TRABALHO})
file(MAKE_DIRECTORY ${TRABALHO})
function(executa)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${TRABALHO} RESULT_VARIABLE resultado
        OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${resultado}\n${saida}")
    endif()
    set(saida "${saida}" PARENT_SCOPE)
endfunction()

executa(${DLLTOOL} -d ${INSTALADO}/lib/QZPravelo01.def -D QZPravelo01.dll -l libsem_k.a)
executa(${COMPILADOR} -std=c99 ${FONTE} -I ${INSTALADO}/include -L. -lsem_k -o host.exe)
executa(${OBJDUMP} -p host.exe)
if(NOT saida MATCHES "[ \t]DLL_VersaoPravelo01@4\n")
    message(FATAL_ERROR "host.exe does not import the decorated DLL_VersaoPravelo01@4:\n${saida}")
endif()
file(COPY_FILE ${INSTALADO}/bin/QZPravelo01.dll ${TRABALHO}/QZPravelo01.dll)
execute_process(COMMAND ${WINE} host.exe WORKING_DIRECTORY ${TRABALHO} RESULT_VARIABLE resultado
    OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(resultado EQUAL 0 OR saida MATCHES "DLL ")
    message(FATAL_ERROR "host.exe ran (${resultado}), where its first call should stop it:\n${saida}")
endif()
message(STATUS "host.exe links, imports DLL_VersaoPravelo01@4, and stops with ${resultado}")
