# A configure that ran before the compilers were there leaves a cache whose
# build type's flags are empty; the next configure, with the compilers in
# place, must stop and say so rather than build unoptimized. The compilers'
# path is the same in both runs (links made in between): a changed compiler
# would make CMake drop the cache itself. Then --fresh, as the message
# advises, configures.
#   cmake -DFONTES=DIR -DTOOLCHAIN=FILE -DALVO=TRIPLE -DTRABALHO=DIR -P cache_velho.cmake
file(REMOVE_RECURSE ${TRABALHO})
file(MAKE_DIRECTORY ${TRABALHO}/bin)
file(WRITE ${TRABALHO}/toolchain.cmake
    "include(${TOOLCHAIN})\n"
    "set(CMAKE_C_COMPILER ${TRABALHO}/bin/${ALVO}-gcc-posix)\n"
    "set(CMAKE_CXX_COMPILER ${TRABALHO}/bin/${ALVO}-g++-posix)\n")

function(configura saida)
    execute_process(
        COMMAND ${CMAKE_COMMAND} ${ARGN} -S ${FONTES} -B ${TRABALHO}/compilacao -G Ninja
            -DCMAKE_TOOLCHAIN_FILE=${TRABALHO}/toolchain.cmake -DCMAKE_BUILD_TYPE=Release
            -DQZP_TESTES=OFF
        RESULT_VARIABLE resultado OUTPUT_VARIABLE texto ERROR_VARIABLE texto)
    string(REGEX REPLACE "[ \n]+" " " texto "${texto}")
    set(${saida}_resultado ${resultado} PARENT_SCOPE)
    set(${saida}_texto "${texto}" PARENT_SCOPE)
endfunction()

set(aviso "the cache is stale")
configura(sem_compilador)
if(sem_compilador_resultado EQUAL 0 OR sem_compilador_texto MATCHES "${aviso}")
    message(FATAL_ERROR "with no compiler, the configure should fail as CMake fails: "
        "${sem_compilador_texto}")
endif()

foreach(programa IN ITEMS gcc-posix g++-posix)
    find_program(caminho_${programa} ${ALVO}-${programa} REQUIRED)
    file(CREATE_LINK ${caminho_${programa}} ${TRABALHO}/bin/${ALVO}-${programa} SYMBOLIC)
endforeach()
configura(velho)
if(velho_resultado EQUAL 0 OR NOT velho_texto MATCHES "CMAKE_C_FLAGS_RELEASE is empty .*${aviso}")
    message(FATAL_ERROR "the stale cache was not stopped: ${velho_texto}")
endif()

configura(novo --fresh)
if(NOT novo_resultado EQUAL 0)
    message(FATAL_ERROR "--fresh did not configure: ${novo_texto}")
endif()
file(STRINGS ${TRABALHO}/compilacao/CMakeCache.txt otimizacao REGEX "^CMAKE_CXX_FLAGS_RELEASE:")
if(NOT otimizacao MATCHES "-O")
    message(FATAL_ERROR "after --fresh: ${otimizacao}")
endif()
