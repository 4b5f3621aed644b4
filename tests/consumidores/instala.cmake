# Installs a build afresh, as a user does, and checks that the tree holds
# exactly the files it should: none missing, and nothing of the tests'
# (GoogleTest) or of the build's besides.
#   cmake -DBINARIO=BUILD -DDESTINO=DIR -DESPERADOS=a,b,... -P instala.cmake
file(REMOVE_RECURSE ${DESTINO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARIO} --prefix ${DESTINO}
    RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${resultado}")
endif()

file(GLOB_RECURSE achados RELATIVE ${DESTINO} ${DESTINO}/*)
string(REPLACE "," ";" esperados "${ESPERADOS}")
set(faltam ${esperados})
list(REMOVE_ITEM faltam ${achados})
set(sobram ${achados})
list(REMOVE_ITEM sobram ${esperados})
if(faltam OR sobram)
    message(FATAL_ERROR "install tree: missing [${faltam}], unexpected [${sobram}]")
endif()
list(LENGTH achados quantos)
message(STATUS "${quantos} files installed in ${DESTINO}")
