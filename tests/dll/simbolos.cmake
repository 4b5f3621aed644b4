# Both import libraries give every export of the .def two symbols: the
# plain stub, for a host that declares the function itself (__stdcall,
# decorated, on 32-bit), and the __imp_ pointer, for the header's dllimport.
# Hosts in the tests all take the second, so only this sees the first go.
#   cmake -DNM=nm -DDEF=FILE -DPREFIXO=_|"" -DBIBLIOTECAS=a;b -P simbolos.cmake
# Every line of the EXPORTS list is one export: a line this does not read
# fails, rather than go unchecked.
file(STRINGS ${DEF} linhas REGEX "^[ \t]+[^ \t;]")
set(nomes)
foreach(linha IN LISTS linhas)
    if(NOT linha MATCHES "^[ \t]+(DLL_[A-Za-z0-9_]+(@[0-9]+)?) +@[0-9]+$")
        message(FATAL_ERROR "${DEF}: not an export read here: '${linha}'")
    endif()
    list(APPEND nomes ${PREFIXO}${CMAKE_MATCH_1})
endforeach()
if(NOT nomes)
    message(FATAL_ERROR "no export read from ${DEF}")
endif()
foreach(biblioteca IN LISTS BIBLIOTECAS)
    execute_process(COMMAND ${NM} ${biblioteca} OUTPUT_VARIABLE simbolos RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "${NM} ${biblioteca} failed")
    endif()
    foreach(nome IN LISTS nomes)
        foreach(esperado IN ITEMS " T ${nome}" " I __imp_${nome}")
            string(FIND "${simbolos}" "${esperado}\n" posicao)
            if(posicao EQUAL -1)
                message(FATAL_ERROR "${biblioteca} lacks${esperado}")
            endif()
        endforeach()
    endforeach()
endforeach()
