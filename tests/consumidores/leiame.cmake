# The installed README's host examples, built as written against the installed
# tree and run under Wine: its C and C++ programs with their MinGW command
# lines, its LoadLibrary program with the C command line, the C++ program
# below C++17, which fails as the README says, the C program with
# pkg-config's flags, its CMake project with the C++ program, its version
# checks, compiled, and (CRUZADO given) its Pascal
# programs and Pascal version checks with its fpc command line for a cross
# compiler from Linux, and the example in QZPravelo01.pas's comment.
#   cmake -DLEIAME=DIR/share/doc/QZPravelo01/README.md -DINSTALADO=DIR -DTRABALHO=DIR
#         -DALVO=i686-w64-mingw32 -DWINE=wine.sh -DTOOLCHAIN=FILE
#         -DLINHA_DE_VERSAO=REGEX [-DCRUZADO=FOLDER] -P leiame.cmake
# LINHA_DE_VERSAO: the version line's pattern, whatever the version.
# CRUZADO: the cross compiler's folder, bin/ppcross386 and units/i386-win32/.
file(READ ${LEIAME} leiame)

# The first block of `linguagem` in the section headed `titulo`.
function(bloco titulo linguagem saida)
    string(FIND "${leiame}" "\n## ${titulo}\n" inicio)
    if(inicio EQUAL -1)
        message(FATAL_ERROR "README: no section \"${titulo}\"")
    endif()
    math(EXPR inicio "${inicio} + 1")
    string(SUBSTRING "${leiame}" ${inicio} -1 secao)
    string(FIND "${secao}" "\n## " fim)
    string(SUBSTRING "${secao}" 0 ${fim} secao)
    string(REGEX MATCH "\n```${linguagem}\n(.*)" encontrado "${secao}")
    string(FIND "${CMAKE_MATCH_1}" "\n```" fim)
    if(NOT encontrado OR fim EQUAL -1)
        message(FATAL_ERROR "README: no ${linguagem} block under \"${titulo}\"")
    endif()
    string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${fim} conteudo)
    set(${saida} "${conteudo}\n" PARENT_SCOPE)
endfunction()

# The command line beginning with `inicio` in the section's sh block, with DIR
# the installed tree.
function(linha_de_comando titulo inicio saida)
    bloco("${titulo}" sh comandos)
    string(REPLACE "\n" ";" linhas "${comandos}")
    set(linha "")
    foreach(candidata IN LISTS linhas)
        string(FIND "${candidata}" "${inicio}" posicao)
        if(posicao EQUAL 0)
            set(linha "${candidata}")
            break()
        endif()
    endforeach()
    if(NOT linha)
        message(FATAL_ERROR "README: no command line \"${inicio}...\" under \"${titulo}\"")
    endif()
    string(REPLACE "DIR/" "${INSTALADO}/" linha "${linha}")
    set(${saida} "${linha}" PARENT_SCOPE)
endfunction()

# The same line as a list of arguments, the first word left out.
function(comando titulo inicio saida)
    linha_de_comando("${titulo}" "${inicio}" linha)
    separate_arguments(linha UNIX_COMMAND "${linha}")
    list(REMOVE_AT linha 0)
    set(${saida} ${linha} PARENT_SCOPE)
endfunction()

function(executa_em pasta)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${pasta} RESULT_VARIABLE resultado
        OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${resultado}\n${saida}")
    endif()
    set(saida "${saida}" PARENT_SCOPE)
endfunction()

function(executa)
    executa_em(${TRABALHO} ${ARGN})
    set(saida "${saida}" PARENT_SCOPE)
endfunction()

# What every example prints after the version line, or its length.
set(conta "^[0-9]+ code units of version line\r?\n1\\.9 < 2\\.0\r?\n$")
set(linha "^${LINHA_DE_VERSAO}\r?\n1\\.9 < 2\\.0\r?\n$")

function(roda programa esperado)
    executa(${WINE} ${programa})
    if(NOT saida MATCHES "${esperado}")
        message(FATAL_ERROR "${programa} printed:\n${saida}")
    endif()
    message(STATUS "${programa}:\n${saida}")
endfunction()

file(REMOVE_RECURSE ${TRABALHO})
file(MAKE_DIRECTORY ${TRABALHO})
file(COPY_FILE ${INSTALADO}/bin/QZPravelo01.dll ${TRABALHO}/QZPravelo01.dll)

# The MinGW command lines, for this build's target.
set(titulos "Using it from C" "Using it from C++")
set(linguagens c cpp)
set(compiladores gcc g++)
set(saidas linha linha)
foreach(titulo linguagem compilador esperado IN ZIP_LISTS titulos linguagens compiladores saidas)
    bloco("${titulo}" ${linguagem} programa)
    file(WRITE ${TRABALHO}/host.${linguagem} "${programa}")
    comando("${titulo}" "i686-w64-mingw32-${compilador} " argumentos)
    # Warnings too: an example that warns is a poor one.
    executa(${ALVO}-${compilador} -Wall -Wextra -Werror ${argumentos})
    roda(host.exe "${${esperado}}")
    file(REMOVE ${TRABALHO}/host.exe)
    set(programa_${linguagem} "${programa}")
    set(argumentos_${linguagem} ${argumentos})
endforeach()

# The LoadLibrary program, with the C command line.
bloco("Loading it with LoadLibrary" c programa)
file(WRITE ${TRABALHO}/host.c "${programa}")
executa(${ALVO}-gcc -Wall -Wextra -Werror ${argumentos_c})
roda(host.exe "${linha}")
file(REMOVE ${TRABALHO}/host.exe)
file(WRITE ${TRABALHO}/host.c "${programa_c}")

# The C++ program below C++17: the C++ header's #error first, and every other
# error in the program itself, where it uses what the header then leaves out.
list(TRANSFORM argumentos_cpp REPLACE "^-std=c\\+\\+17$" "-std=c++14")
set(ENV{LC_ALL} C)
execute_process(COMMAND ${ALVO}-g++ ${argumentos_cpp} WORKING_DIRECTORY ${TRABALHO}
    RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
unset(ENV{LC_ALL})
# Each error's line, as one item of a list.
string(REGEX REPLACE "[][;]" "_" erros "${saida}")
string(REGEX MATCHALL "[^\n]*error: [^\n]*" erros "${erros}")
list(POP_FRONT erros primeiro)
if(resultado EQUAL 0 OR NOT primeiro MATCHES "QZPravelo01\\.hpp:[0-9:]+ error: #error \"QZPravelo01\\.hpp needs C\\+\\+17")
    message(FATAL_ERROR "host.cpp at C++14: not the C++ header's #error first:\n${saida}")
endif()
foreach(erro IN LISTS erros)
    if(NOT erro MATCHES "^host\\.cpp:")
        message(FATAL_ERROR "host.cpp at C++14: an error outside the program:\n${saida}")
    endif()
endforeach()

# The C program again, its flags from pkg-config by the README's command
# line, through sh; the package pkg-config's only search path.
linha_de_comando("Using it with pkg-config or Meson" "i686-w64-mingw32-gcc " pkgconfig)
string(REPLACE "i686-w64-mingw32-gcc " "${ALVO}-gcc " pkgconfig "${pkgconfig}")
unset(ENV{PKG_CONFIG_PATH})
executa(sh -c "${pkgconfig} -Wextra -Werror")
roda(host.exe "${linha}")
file(REMOVE ${TRABALHO}/host.exe)

bloco("Using it from CMake" cmake projeto)
file(WRITE ${TRABALHO}/cmake/CMakeLists.txt "${projeto}")
file(COPY_FILE ${TRABALHO}/host.cpp ${TRABALHO}/cmake/host.cpp)
executa(${CMAKE_COMMAND} -S cmake -B cmake/build -G Ninja -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=Release -DQZPravelo01_DIR=${INSTALADO}/lib/cmake/QZPravelo01)
executa(${CMAKE_COMMAND} --build cmake/build)
roda(cmake/build/host.exe "${linha}")

# The version checks, after the header that gives the macros: they pass.
bloco("The version at compile time" c verificacao)
file(WRITE ${TRABALHO}/versao.c
    "#include \"QZPravelo01.h\"\n${verificacao}int main(void)\n{\n    return 0;\n}\n")
executa(${ALVO}-gcc -std=c99 -Wall -Wextra -Wpedantic -Werror -I ${INSTALADO}/include -c versao.c)

# The Pascal programs, each in a folder of its own with the DLL, built with the
# fpc command line for a cross compiler from Linux exactly as written, PATH
# and all, through sh and the fpc front end, with CROSS the cross compiler's
# folder; warnings as errors too. The last, the example in QZPravelo01.pas's
# comment, prints the version line as UTF-8.
if(CRUZADO)
    linha_de_comando("Using it from Pascal" "PATH=CROSS/bin:$PATH fpc " fpc)
    string(REPLACE "CROSS/" "${CRUZADO}/" fpc "${fpc}")
    bloco("Using it from Pascal" pascal programa_pascal)
    bloco("Pascal hosts that declare the exports themselves" pascal programa_proprias)
    file(READ ${INSTALADO}/include/QZPravelo01.pas unidade)
    string(FIND "${unidade}" "program Hospede;" inicio)
    string(FIND "${unidade}" "\n    end." fim)
    if(inicio EQUAL -1 OR fim LESS inicio)
        message(FATAL_ERROR "QZPravelo01.pas: no example program in its comment")
    endif()
    math(EXPR comprimento "${fim} + 9 - ${inicio}")
    string(SUBSTRING "${unidade}" ${inicio} ${comprimento} programa_unidade)
    set(utf8 "^${LINHA_DE_VERSAO}\r?\nTRUE\r?\n$")
    set(pastas pascal proprias unidade)
    set(esperados conta conta utf8)
    foreach(pasta esperado IN ZIP_LISTS pastas esperados)
        file(MAKE_DIRECTORY ${TRABALHO}/${pasta})
        file(WRITE ${TRABALHO}/${pasta}/host.pas "${programa_${pasta}}\n")
        file(COPY_FILE ${INSTALADO}/bin/QZPravelo01.dll ${TRABALHO}/${pasta}/QZPravelo01.dll)
        executa_em(${TRABALHO}/${pasta} sh -c "${fpc} -Sew")
        roda(${pasta}/host.exe "${${esperado}}")
    endforeach()

    # The version checks, after the unit that gives the constants: they pass.
    bloco("The version at compile time" pascal verificacao)
    file(MAKE_DIRECTORY ${TRABALHO}/versao)
    file(WRITE ${TRABALHO}/versao/host.pas
        "program versao;\n\n{$mode objfpc}{$H+}\n\nuses\n  QZPravelo01;\n\n${verificacao}\nbegin\nend.\n")
    executa_em(${TRABALHO}/versao sh -c "${fpc} -Sew")
endif()
