# Makes the build's zip, as `cpack -G ZIP` does, into a folder of its own,
# unzips it, and checks that it holds exactly the files it should, all under
# one top folder named after the zip: none missing, nothing of the tests' or
# of the build's besides. The consumers then build from the unzipped tree.
#   cmake -DCPACK=cpack -DBINARIO=BUILD -DTRABALHO=DIR -DNOME=QZPravelo01-V-win32
#         -DVERSAO=V -DESPERADOS=a,b,... -DFONTES=a,b,... -P zip.cmake
file(REMOVE_RECURSE ${TRABALHO})
execute_process(COMMAND ${CPACK} --config ${BINARIO}/CPackConfig.cmake -G ZIP -B ${TRABALHO}
    RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
set(zip ${TRABALHO}/${NOME}.zip)
if(NOT resultado EQUAL 0 OR NOT EXISTS ${zip})
    message(FATAL_ERROR "cpack failed (${resultado}), or made no ${NOME}.zip:\n${saida}")
endif()

set(pasta ${TRABALHO}/unzipped)
file(MAKE_DIRECTORY ${pasta})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar x ${zip} WORKING_DIRECTORY ${pasta}
    RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "unzipping ${zip} failed: ${resultado}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/arvore.cmake)
qzp_confere_arvore(${pasta} "${ESPERADOS}" "${FONTES}" "${NOME}.zip" ${VERSAO} ${NOME}/)
file(SIZE ${zip} bytes)
message(STATUS "${NOME}.zip, ${bytes} bytes: ${qzp_arvore_arquivos} files, unzipped into ${pasta}/${NOME}")
