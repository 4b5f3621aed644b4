# Installs a build afresh, as a user does, and checks that the tree holds
# exactly the files it should (arvore.cmake).
#   cmake -DBINARIO=BUILD -DDESTINO=DIR -DVERSAO=V -DESPERADOS=a,b,... -DFONTES=a,b,...
#         -P instala.cmake
file(REMOVE_RECURSE ${DESTINO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARIO} --prefix ${DESTINO}
    RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${resultado}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/arvore.cmake)
qzp_confere_arvore(${DESTINO} "${ESPERADOS}" "${FONTES}" "install tree" ${VERSAO})
message(STATUS "${qzp_arvore_arquivos} files installed in ${DESTINO}")
