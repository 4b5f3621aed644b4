# A configure that ran before the compilers were there leaves a cache whose
# build type's flags are empty; the next configure, with the compilers in
# place, must stop and say so rather than build unoptimized. Each language is
# tried: with neither compiler there, both flags stay empty; with the C
# compiler alone, only the C++ flags do, which alone would build the DLL
# unoptimized. The compilers' path is the same in both runs (links made in
# between): a changed compiler would make CMake drop the cache itself. Then
# --fresh, as the message advises, configures.
#   cmake -DFONTES=DIR -DTOOLCHAIN=FILE -DALVO=TRIPLE -DTRABALHO=DIR -P cache_velho.cmake
file(REMOVE_RECURSE ${TRABALHO})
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

# The cross compilers, by their links in TRABALHO/bin.
function(liga)
    foreach(programa IN LISTS ARGN)
        find_program(caminho_${programa} ${ALVO}-${programa} REQUIRED)
        if(NOT EXISTS ${TRABALHO}/bin/${ALVO}-${programa})
            file(CREATE_LINK ${caminho_${programa}} ${TRABALHO}/bin/${ALVO}-${programa} SYMBOLIC)
        endif()
    endforeach()
endfunction()

set(aviso "the cache is stale")
# Each case: its name, the flags the second configure must name, and the
# compilers there at the first.
set(casos
    "neither compiler|CMAKE_C_FLAGS_RELEASE"
    "the C compiler alone|CMAKE_CXX_FLAGS_RELEASE|gcc-posix")
foreach(caso IN LISTS casos)
    string(REPLACE "|" ";" caso "${caso}")
    list(POP_FRONT caso nome vazias)
    file(REMOVE_RECURSE ${TRABALHO}/bin ${TRABALHO}/compilacao)
    file(MAKE_DIRECTORY ${TRABALHO}/bin)
    liga(${caso})
    configura(primeira)
    if(primeira_resultado EQUAL 0 OR primeira_texto MATCHES "${aviso}")
        message(FATAL_ERROR "with ${nome}, the configure should fail as CMake fails: "
            "${primeira_texto}")
    endif()
    liga(gcc-posix g++-posix)
    configura(velho)
    if(velho_resultado EQUAL 0 OR NOT velho_texto MATCHES "${vazias} is empty .*${aviso}")
        message(FATAL_ERROR "after a configure with ${nome}, the stale cache was not stopped "
            "for ${vazias}: ${velho_texto}")
    endif()
endforeach()

configura(novo --fresh)
if(NOT novo_resultado EQUAL 0)
    message(FATAL_ERROR "--fresh did not configure: ${novo_texto}")
endif()
file(STRINGS ${TRABALHO}/compilacao/CMakeCache.txt otimizacao REGEX "^CMAKE_CXX_FLAGS_RELEASE:")
if(NOT otimizacao MATCHES "-O")
    message(FATAL_ERROR "after --fresh: ${otimizacao}")
endif()
