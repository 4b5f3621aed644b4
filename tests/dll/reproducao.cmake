# Two builds of the same sources in different folders, at different times,
# must give the same bytes, and the same as the build under test. Copies the
# sources twice, to paths of different lengths and layouts, the second copy's
# files all touched after the first is built; builds the package's programs
# and libraries in each and compares every file; then makes each copy's zip,
# in a time zone of its own, and compares the two zips. The zips are given
# one SOURCE_DATE_EPOCH, as two checkouts of one commit take it from the
# commit (cmake/ZipReproduzivel.cmake); the copies have no history.
#   cmake -DFONTES=<source folder> -DCOMPILACAO=<the build under test>
#         -DTRABALHO=<scratch folder> -DTOOLCHAIN=<toolchain, in FONTES>
#         -DTIPO=<build type> -DARQUIVOS=<files, relative to a build folder>
#         -DCPACK=<cpack> -P reproducao.cmake
foreach(variavel FONTES COMPILACAO TRABALHO TOOLCHAIN TIPO ARQUIVOS CPACK)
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
# Each copy: its sources, its build folder, and the time zone its zip is made
# in. The second copy builds outside its source folder, the first inside.
set(copias
    "${TRABALHO}/a/fontes|${TRABALHO}/a/fontes/build|JST-9"
    "${TRABALHO}/outra-pasta/de-nome-mais-longo/qzp|${TRABALHO}/outra-pasta/compilacao|BRT3")
set(compilacoes)
foreach(copia IN LISTS copias)
    string(REPLACE "|" ";" copia "${copia}")
    list(GET copia 0 fontes)
    list(GET copia 1 compilacao)
    list(GET copia 2 fuso)
    file(MAKE_DIRECTORY ${fontes})
    file(GLOB entradas LIST_DIRECTORIES true RELATIVE ${FONTES} ${FONTES}/*)
    foreach(entrada IN LISTS entradas)
        if(NOT entrada MATCHES "^(${fora})$")
            file(COPY ${FONTES}/${entrada} DESTINATION ${fontes})
        endif()
    endforeach()
    # The first copy keeps the sources' times; the second's are later.
    if(compilacoes)
        file(GLOB_RECURSE copiados ${fontes}/*)
        file(TOUCH ${copiados})
    endif()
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
        COMMAND ${CMAKE_COMMAND} --build ${compilacao}
        OUTPUT_QUIET
        RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "reproducao: building in ${compilacao} failed")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1700000000 TZ=${fuso}
            ${CPACK} --config ${compilacao}/CPackConfig.cmake -G ZIP -B ${compilacao}/zip
        OUTPUT_QUIET
        RESULT_VARIABLE resultado)
    file(GLOB zip RELATIVE ${compilacao}/zip ${compilacao}/zip/*.zip)
    list(LENGTH zip zips)
    if(NOT resultado EQUAL 0 OR NOT zips EQUAL 1)
        message(FATAL_ERROR "reproducao: cpack made no zip, or more than one, in ${compilacao}")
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
# The zips, the one against the other: the build under test makes its own
# later, as the workflow's last step.
list(GET compilacoes 0 primeira)
file(SHA256 ${primeira}/zip/${zip} esperado)
foreach(compilacao IN LISTS compilacoes)
    set(obtido "")
    if(EXISTS ${compilacao}/zip/${zip})
        file(SHA256 ${compilacao}/zip/${zip} obtido)
    endif()
    if(NOT obtido STREQUAL esperado)
        message(SEND_ERROR "reproducao: ${compilacao}/zip/${zip} differs from ${primeira}'s")
        math(EXPR diferentes "${diferentes} + 1")
    endif()
endforeach()
message(STATUS "${zip} sha256 ${esperado}, with SOURCE_DATE_EPOCH=1700000000")
if(diferentes EQUAL 0)
    file(REMOVE_RECURSE ${TRABALHO})
endif()
