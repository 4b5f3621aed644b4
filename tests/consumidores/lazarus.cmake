# The zip's Lazarus example, built with lazbuild as a Lazarus user builds it:
# its project requires the package in include/, which lazbuild compiles for
# the project's target first. Lazarus writes the package's main unit and
# compiled units into the package's folder, and the program into the
# project's; so the build works on a copy of the unzipped tree, which the
# other tests read as it was unzipped. lazbuild keeps its own configuration
# in TRABALHO, not in ~/.lazarus.
#   cmake -DLAZBUILD=lazbuild -DCOMPILADOR=ppcross386 -DINSTALADO=DIR -DTRABALHO=DIR
#         -P lazarus.cmake
# The cross compiler finds its run-time library through the fpc.cfg that
# PPC_CONFIG_PATH names, which the caller sets.
file(REMOVE_RECURSE ${TRABALHO})
file(COPY ${INSTALADO}/ DESTINATION ${TRABALHO}/arvore)
set(projeto ${TRABALHO}/arvore/share/doc/QZPravelo01/exemplos/lazarus)
execute_process(COMMAND ${LAZBUILD} --pcp=${TRABALHO}/configuracao --compiler=${COMPILADOR}
        ${projeto}/hospede.lpi
    RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT resultado EQUAL 0 OR NOT EXISTS ${projeto}/hospede.exe)
    message(FATAL_ERROR "lazbuild ${projeto}/hospede.lpi failed (${resultado}):\n${saida}")
endif()
message(STATUS "${saida}")
