# Both import libraries give every export of the .def two symbols: the
# plain stub, for a host that declares the function itself (__stdcall,
# decorated, on 32-bit), and the __imp_ pointer, for the header's dllimport.
# Hosts in the tests all take the second, so only this sees the first go.
#   cmake -DNM=nm -DDEF=FILE -DPREFIXO=_|"" -DBIBLIOTECAS=a;b -P simbolos.cmake
file(STRINGS ${DEF} linhas REGEX "^[ \t]+DLL_[A-Za-z0-9_@]+")
set(nomes)
foreach(linha IN LISTS linhas)
    string(REGEX MATCH "DLL_[A-Za-z0-9_@]+" nome "${linha}")
    list(APPEND nomes ${PREFIXO}${nome})
endforeach()
list(LENGTH nomes quantos)
if(NOT quantos EQUAL 4)
    message(FATAL_ERROR "expected the four exports in ${DEF}, read: ${nomes}")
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
