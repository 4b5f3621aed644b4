# The README of a zip, as a user follows it: the zip unzipped afresh into a
# folder whose path holds a blank, and every sh block of the README's run as
# written, each in a folder of its own, after its first lines, which set the
# variables the commands name (QZP_DIR, QZP_CROSS), are given the test's
# values: the C, C++ and LoadLibrary hosts with their MinGW command lines, the
# C host with pkg-config's flags, the CMake project with the zip's toolchain
# file, the basic example with Meson, the freestanding host's kernel32.lib,
# pravelo.exe from sh; and, CRUZADO given, the Pascal hosts with the cross
# compiler and the Lazarus example with lazbuild. What they build runs under
# Wine. The README's programs are also compiled with every warning, the C++
# one below C++17, where the README says which errors come, its C command
# lines held to one set of options, its version checks compiled, and every sh
# block of it must have run, but those of Free Pascal where the zip has no
# Pascal hosts.
#   cmake -DZIP=QZPravelo01-V-win32.zip -DNOME=QZPravelo01-V-win32 -DTRABALHO=DIR
#         -DALVO=i686-w64-mingw32 -DWINE=wine.sh -DLINHA_DE_VERSAO=REGEX
#         -DSAIDA_EXEMPLO=REGEX -DCMAKE_MINIMO=3.25
#         [-DCRUZADO=FOLDER -DFPC=ppcross386 -DFPC_OPCOES=a,b,...] -P leiame.cmake
# LINHA_DE_VERSAO: the version line's pattern, whatever the version;
# SAIDA_EXEMPLO: what the shipped examples print. CRUZADO: the cross
# compiler's folder, bin/ppcross386 and units/i386-win32/, and FPC with
# FPC_OPCOES, the tests' own command line for it, warnings as errors. The commands that call Wine
# themselves take the caller's WINEPREFIX.
cmake_policy(VERSION 3.25)
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_LIBDIR})
unset(ENV{CMAKE_PREFIX_PATH})
string(REPLACE "," ";" FPC_OPCOES "${FPC_OPCOES}")

file(REMOVE_RECURSE ${TRABALHO})
set(usuario "${TRABALHO}/pasta do usuario")
file(MAKE_DIRECTORY "${usuario}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar x ${ZIP} WORKING_DIRECTORY "${usuario}"
    RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "unzipping ${ZIP} failed: ${resultado}")
endif()
# The values of the variables the blocks set first.
set(valor_QZP_DIR "${usuario}/${NOME}")
set(valor_QZP_CROSS "${CRUZADO}")
set(dir "${valor_QZP_DIR}")
file(READ "${dir}/share/doc/QZPravelo01/README.md" leiame)

# The section headed `titulo`, to the next heading of its level.
function(secao titulo saida)
    string(FIND "${leiame}" "\n## ${titulo}\n" inicio)
    if(inicio EQUAL -1)
        message(FATAL_ERROR "README: no section \"${titulo}\"")
    endif()
    math(EXPR inicio "${inicio} + 1")
    string(SUBSTRING "${leiame}" ${inicio} -1 texto)
    string(FIND "${texto}" "\n## " fim)
    string(SUBSTRING "${texto}" 0 ${fim} texto)
    set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

# The blocks of `linguagem` in `texto`, indented ones (in a list) included,
# their indentation taken off: ${prefixo}_1, ${prefixo}_2, ..., and in
# ${prefixo} the list of their numbers.
function(blocos texto linguagem prefixo)
    set(numeros "")
    set(n 0)
    while(texto MATCHES "\n( *)```${linguagem}\n")
        set(recuo "${CMAKE_MATCH_1}")
        string(FIND "${texto}" "${CMAKE_MATCH_0}" inicio)
        string(LENGTH "${CMAKE_MATCH_0}" comprimento)
        math(EXPR inicio "${inicio} + ${comprimento}")
        string(SUBSTRING "${texto}" ${inicio} -1 texto)
        string(FIND "${texto}" "\n${recuo}```" fim)
        if(fim EQUAL -1)
            message(FATAL_ERROR "README: a ${linguagem} block that does not end")
        endif()
        string(SUBSTRING "${texto}" 0 ${fim} conteudo)
        string(SUBSTRING "${texto}" ${fim} -1 texto)
        if(recuo)
            string(REPLACE "\n${recuo}" "\n" conteudo "\n${conteudo}")
            string(SUBSTRING "${conteudo}" 1 -1 conteudo)
        endif()
        math(EXPR n "${n} + 1")
        list(APPEND numeros ${n})
        set(${prefixo}_${n} "${conteudo}\n" PARENT_SCOPE)
    endwhile()
    set(${prefixo} ${numeros} PARENT_SCOPE)
endfunction()

# Block `n` of `linguagem` in the section headed `titulo`.
function(bloco titulo linguagem n saida)
    secao("${titulo}" texto)
    blocos("${texto}" ${linguagem} achado)
    if(NOT n IN_LIST achado)
        message(FATAL_ERROR "README: no ${linguagem} block ${n} under \"${titulo}\"")
    endif()
    set(${saida} "${achado_${n}}" PARENT_SCOPE)
endfunction()

function(executa_em pasta)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${pasta}" RESULT_VARIABLE resultado
        OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "${ARGN}, in ${pasta}: ${resultado}\n${saida}")
    endif()
    set(saida "${saida}" PARENT_SCOPE)
endfunction()

# Runs sh block `n` of the section headed `titulo` in `pasta`: its first
# lines, each setting a QZP_ variable, set it to the test's value instead; the rest
# runs as written, stopping at the first command that fails or the first
# variable no line set. Leaves what it printed in `saida`.
function(roda_bloco titulo n pasta)
    bloco("${titulo}" sh ${n} comandos)
    set(variaveis "")
    while(comandos MATCHES "^(QZP_[A-Z_]+)=[^\n]*\n")
        set(nome ${CMAKE_MATCH_1})
        if(NOT DEFINED valor_${nome})
            message(FATAL_ERROR "README, \"${titulo}\": its block sets ${nome}, "
                "which the test has no value for")
        endif()
        string(APPEND variaveis "${nome}='${valor_${nome}}'\n")
        string(LENGTH "${CMAKE_MATCH_0}" comprimento)
        string(SUBSTRING "${comandos}" ${comprimento} -1 comandos)
    endwhile()
    file(MAKE_DIRECTORY "${pasta}")
    file(WRITE "${pasta}/bloco.sh" "set -eu\n${variaveis}${comandos}")
    message(STATUS "README, \"${titulo}\", in ${pasta}:\n${variaveis}${comandos}")
    executa_em("${pasta}" sh bloco.sh)
    set_property(GLOBAL APPEND PROPERTY qzp_blocos_rodados "${titulo}/${n}")
    set(saida "${saida}" PARENT_SCOPE)
endfunction()

# What the README's examples print: the version line, or (Pascal) its length.
set(conta "^[0-9]+ code units of version line\r?\n1\\.9 < 2\\.0\r?\n$")
set(linha "^${LINHA_DE_VERSAO}\r?\n1\\.9 < 2\\.0\r?\n$")

function(roda programa esperado)
    get_filename_component(pasta "${programa}" DIRECTORY)
    executa_em("${pasta}" ${WINE} "${programa}")
    if(NOT saida MATCHES "${esperado}")
        message(FATAL_ERROR "${programa} printed:\n${saida}")
    endif()
    message(STATUS "${programa}:\n${saida}")
endfunction()

# The C, C++ and LoadLibrary programs, built by their blocks; and with every
# warning, which an example had better not give (-Wextra's
# -Wcast-function-type among them, for the cast of GetProcAddress).
set(titulos "Using it from C" "Using it from C++" "Loading it with LoadLibrary")
set(linguagens c cpp c)
set(pastas c cpp loadlibrary)
set(padroes -std=c99 -std=c++17 -std=c99)
set(compiladores gcc g++ gcc)
foreach(titulo linguagem nome padrao compilador IN ZIP_LISTS
        titulos linguagens pastas padroes compiladores)
    set(pasta "${usuario}/${nome}")
    bloco("${titulo}" ${linguagem} 1 programa)
    file(WRITE "${pasta}/host.${linguagem}" "${programa}")
    roda_bloco("${titulo}" 1 "${pasta}")
    roda("${pasta}/host.exe" "${linha}")
    executa_em("${pasta}" ${ALVO}-${compilador} ${padrao} -Wall -Wextra -Wpedantic -Werror
        -fsyntax-only -I "${dir}/include" host.${linguagem})
endforeach()

# The C++ program below C++17: the C++ header's #error first, and every other
# error in the program itself, where it uses what the header then leaves out.
set(ENV{LC_ALL} C)
execute_process(COMMAND ${ALVO}-g++ -std=c++14 -Wall -Wextra -Werror -fsyntax-only
        -I "${dir}/include" host.cpp
    WORKING_DIRECTORY "${usuario}/cpp" RESULT_VARIABLE resultado
    OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
unset(ENV{LC_ALL})
# Each error's line, as one item of a list.
string(REGEX REPLACE "[][;]" "_" erros "${saida}")
string(REGEX MATCHALL "[^\n]*error: [^\n]*" erros "${erros}")
list(POP_FRONT erros primeiro)
if(resultado EQUAL 0 OR NOT primeiro MATCHES
        "QZPravelo01\\.hpp:[0-9:]+ error: #error \"QZPravelo01\\.hpp needs C\\+\\+17")
    message(FATAL_ERROR "host.cpp at C++14: not the C++ header's #error first:\n${saida}")
endif()
foreach(erro IN LISTS erros)
    if(NOT erro MATCHES "^host\\.cpp:")
        message(FATAL_ERROR "host.cpp at C++14: an error outside the program:\n${saida}")
    endif()
endforeach()

# The CMake project, with the C++ program; its minimum is the examples' and
# the one the project itself, and so its tests, ask for.
set(pasta "${usuario}/cmake")
bloco("Using it from CMake" cmake 1 projeto)
file(WRITE "${pasta}/CMakeLists.txt" "${projeto}")
file(COPY_FILE "${usuario}/cpp/host.cpp" "${pasta}/host.cpp")
roda_bloco("Using it from CMake" 1 "${pasta}")
roda("${pasta}/build/host.exe" "${linha}")
file(GLOB_RECURSE listas "${dir}/*/CMakeLists.txt")
foreach(lista IN ITEMS "${pasta}/CMakeLists.txt" ${listas})
    file(STRINGS "${lista}" minimo REGEX "^cmake_minimum_required")
    if(NOT minimo STREQUAL "cmake_minimum_required(VERSION ${CMAKE_MINIMO})")
        message(FATAL_ERROR "${lista}: '${minimo}', where the project and its tests ask for "
            "CMake ${CMAKE_MINIMO}")
    endif()
endforeach()

# The C program with pkg-config's flags, which escape the blank in the path;
# then the basic example with Meson.
set(pasta "${usuario}/pkgconfig")
file(MAKE_DIRECTORY "${pasta}")
file(COPY_FILE "${usuario}/c/host.c" "${pasta}/host.c")
roda_bloco("Using it with pkg-config or Meson" 1 "${pasta}")
roda("${pasta}/host.exe" "${linha}")
roda_bloco("Using it with pkg-config or Meson" 2 "${usuario}/meson")
roda("${usuario}/meson/build/basico.exe" "${SAIDA_EXEMPLO}")

# The README's C command lines give the same options: those of "Using it from
# C", which the compile-error tests take, are the others' too.
function(opcoes_c titulo saida)
    bloco("${titulo}" sh 1 comandos)
    if(NOT comandos MATCHES "\n${ALVO}-gcc ([^\n]*)")
        message(FATAL_ERROR "README, \"${titulo}\": no ${ALVO}-gcc command line")
    endif()
    string(REGEX MATCHALL " -(std=|W)[^ ]*" opcoes " ${CMAKE_MATCH_1}")
    list(TRANSFORM opcoes STRIP)
    set(${saida} "${opcoes}" PARENT_SCOPE)
endfunction()
opcoes_c("Using it from C" opcoes)
foreach(titulo IN ITEMS "Using it with pkg-config or Meson" "Loading it with LoadLibrary")
    opcoes_c("${titulo}" outras)
    if(NOT outras STREQUAL opcoes)
        message(FATAL_ERROR "README, \"${titulo}\": the C options '${outras}', where "
            "\"Using it from C\" gives '${opcoes}'")
    endif()
endforeach()

# kernel32.lib of the freestanding example's kernel32.def, as the README's
# line makes it: that .def's names decorated on 32-bit, plain on 64-bit.
set(pasta "${usuario}/livre")
file(READ "${dir}/share/doc/QZPravelo01/exemplos/livre/kernel32.def" definicoes)
if(NOT ALVO MATCHES "^i686-")
    string(REGEX REPLACE "@[0-9]+" "" definicoes "${definicoes}")
endif()
file(WRITE "${pasta}/kernel32.def" "${definicoes}")
roda_bloco("Hosts with no C library" 1 "${pasta}")
if(NOT EXISTS "${pasta}/kernel32.lib")
    message(FATAL_ERROR "README, \"Hosts with no C library\": no kernel32.lib")
endif()

# pravelo.exe from sh: its answer in the exit status, its line without the CR.
roda_bloco("The command-line host" 1 "${usuario}/pravelo")
if(NOT saida MATCHES "^1\\.9 is lower than 2\\.0, says ${LINHA_DE_VERSAO}\n$")
    message(FATAL_ERROR "README, \"The command-line host\": its block printed:\n${saida}")
endif()

# The version checks, after the header that gives the macros: they pass.
bloco("The version at compile time" c 1 verificacao)
file(WRITE "${usuario}/versao/versao.c"
    "#include \"QZPravelo01.h\"\n${verificacao}int main(void)\n{\n    return 0;\n}\n")
executa_em("${usuario}/versao" ${ALVO}-gcc -std=c99 -Wall -Wextra -Wpedantic -Werror
    -I "${dir}/include" -c versao.c)

# The Pascal programs, each in a folder of its own, built by the block for a
# cross compiler from Linux, and with warnings as errors by the tests' own
# command line: the README's two, and the example in QZPravelo01.pas's
# comment, which prints the version line as UTF-8. Then the Lazarus example,
# copied out of the zip, with lazbuild's configuration in a home of the
# test's own.
set(pascal_so "Using it from Pascal/1" "Using it from Lazarus/1")
if(CRUZADO)
    bloco("Using it from Pascal" pascal 1 programa_pascal)
    bloco("Pascal hosts that declare the exports themselves" pascal 1 programa_proprias)
    file(READ "${dir}/include/QZPravelo01.pas" unidade)
    string(FIND "${unidade}" "program Hospede;" inicio)
    string(FIND "${unidade}" "\n    end." fim)
    if(inicio EQUAL -1 OR fim LESS inicio)
        message(FATAL_ERROR "QZPravelo01.pas: no example program in its comment")
    endif()
    math(EXPR comprimento "${fim} + 9 - ${inicio}")
    string(SUBSTRING "${unidade}" ${inicio} ${comprimento} programa_unidade)
    set(utf8 "^${LINHA_DE_VERSAO}\r?\nTRUE\r?\n$")
    set(programas pascal proprias unidade)
    set(esperados conta conta utf8)
    foreach(programa esperado IN ZIP_LISTS programas esperados)
        set(pasta "${usuario}/${programa}")
        file(WRITE "${pasta}/host.pas" "${programa_${programa}}\n")
        roda_bloco("Using it from Pascal" 1 "${pasta}")
        roda("${pasta}/host.exe" "${${esperado}}")
        file(MAKE_DIRECTORY "${pasta}/avisos")
        executa_em("${pasta}" ${FPC} ${FPC_OPCOES} "-Fu${dir}/include" -FUavisos -FEavisos host.pas)
    endforeach()

    # The version checks, after the unit that gives the constants: they pass.
    bloco("The version at compile time" pascal 1 verificacao)
    file(WRITE "${usuario}/versao/host.pas"
        "program versao;\n\n{$mode objfpc}{$H+}\n\nuses\n  QZPravelo01;\n\n${verificacao}\nbegin\nend.\n")
    executa_em("${usuario}/versao" ${FPC} ${FPC_OPCOES} "-Fu${dir}/include" host.pas)

    set(casa $ENV{HOME})
    set(ENV{HOME} "${TRABALHO}/casa")
    roda_bloco("Using it from Lazarus" 1 "${usuario}/lazarus")
    set(ENV{HOME} "${casa}")
    roda("${usuario}/lazarus/hospede/hospede.exe" "${SAIDA_EXEMPLO}")
    set(pascal_so "")
endif()

# Every sh block of the README ran, but the Free Pascal ones in a zip
# without Pascal hosts.
get_property(rodados GLOBAL PROPERTY qzp_blocos_rodados)
string(REGEX MATCHALL "\n## [^\n]*" titulos "${leiame}")
foreach(titulo IN LISTS titulos)
    string(SUBSTRING "${titulo}" 4 -1 titulo)
    secao("${titulo}" texto)
    blocos("${texto}" sh achado)
    foreach(n IN LISTS achado)
        if(NOT "${titulo}/${n}" IN_LIST rodados AND NOT "${titulo}/${n}" IN_LIST pascal_so)
            message(FATAL_ERROR "README, \"${titulo}\": its sh block ${n} was not run")
        endif()
    endforeach()
endforeach()
message(STATUS "the README's sh blocks ran as written in ${usuario}: ${rodados}")
