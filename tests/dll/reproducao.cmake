# Two builds of the same sources in different folders must give the same
# bytes, and the same as the build under test. Copies the sources twice, to
# paths of different lengths and layouts, builds the DLL and its import
# library in each, and compares every file.
#   cmake -DFONTES=<source folder> -DCOMPILACAO=<the build under test>
#         -DTRABALHO=<scratch folder> -DTOOLCHAIN=<toolchain, in FONTES>
#         -DTIPO=<build type> -DARQUIVOS=<files, relative to a build folder>
#         -P reproducao.cmake
foreach(variavel FONTES COMPILACAO TRABALHO TOOLCHAIN TIPO ARQUIVOS)
    if(NOT DEFINED ${variavel})
        message(FATAL_ERROR "reproducao: -D${variavel}=... is missing")
    endif()
endforeach()
string(REPLACE "," ";" ARQUIVOS "${ARQUIVOS}")
file(RELATIVE_PATH toolchain_relativo ${FONTES} ${TOOLCHAIN})

# What is not copied: the build folders, whichever holds the build under test.
set(fora "build|\\.git")
file(RELATIVE_PATH compilacao_relativa ${FONTES} ${COMPILACAO})
if(NOT compilacao_relativa MATCHES "^\\.\\.")
    string(REGEX REPLACE "/.*" "" primeira "${compilacao_relativa}")
    string(APPEND fora "|${primeira}")
endif()

file(REMOVE_RECURSE ${TRABALHO})
# The second copy builds outside its source folder, the first inside.
set(copias
    "${TRABALHO}/a/fontes|${TRABALHO}/a/fontes/build"
    "${TRABALHO}/outra-pasta/de-nome-mais-longo/qzp|${TRABALHO}/outra-pasta/compilacao")
set(compilacoes)
foreach(copia IN LISTS copias)
    string(REPLACE "|" ";" copia "${copia}")
    list(GET copia 0 fontes)
    list(GET copia 1 compilacao)
    file(MAKE_DIRECTORY ${fontes})
    file(GLOB entradas LIST_DIRECTORIES true RELATIVE ${FONTES} ${FONTES}/*)
    foreach(entrada IN LISTS entradas)
        if(NOT entrada MATCHES "^(${fora})$")
            file(COPY ${FONTES}/${entrada} DESTINATION ${fontes})
        endif()
    endforeach()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${fontes} -B ${compilacao} -G Ninja
            -DCMAKE_TOOLCHAIN_FILE=${fontes}/${toolchain_relativo}
            -DCMAKE_BUILD_TYPE=${TIPO} -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQZP_TESTES=OFF
        OUTPUT_QUIET
        RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "reproducao: configuring ${compilacao} failed")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} --build ${compilacao} --target QZPravelo01
            qzp_importacao_msvc
        OUTPUT_QUIET
        RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "reproducao: building in ${compilacao} failed")
    endif()
    list(APPEND compilacoes ${compilacao})
endforeach()

set(diferentes 0)
foreach(arquivo IN LISTS ARQUIVOS)
    file(SHA256 ${COMPILACAO}/${arquivo} esperado)
    foreach(compilacao IN LISTS compilacoes)
        file(SHA256 ${compilacao}/${arquivo} obtido)
        if(NOT obtido STREQUAL esperado)
            message(SEND_ERROR "reproducao: ${compilacao}/${arquivo} differs from the build's own")
            math(EXPR diferentes "${diferentes} + 1")
        endif()
    endforeach()
    message(STATUS "${arquivo} sha256 ${esperado}")
endforeach()
if(diferentes EQUAL 0)
    file(REMOVE_RECURSE ${TRABALHO})
endif()
