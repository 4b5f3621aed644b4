# The README's host examples, built as written against the installed tree and
# run under Wine: its C and C++ programs with its MinGW command lines, and its
# CMake project with the C++ program.
#   cmake -DLEIAME=README.md -DINSTALADO=DIR -DTRABALHO=DIR -DALVO=i686-w64-mingw32
#         -DWINE=wine.sh -DTOOLCHAIN=FILE -P leiame.cmake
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

function(executa)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${TRABALHO} RESULT_VARIABLE resultado
        OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${resultado}\n${saida}")
    endif()
    set(saida "${saida}" PARENT_SCOPE)
endfunction()

function(roda programa)
    executa(${WINE} ${programa})
    if(NOT saida MATCHES "^[0-9]+ code units of version line\r?\n1\\.9 < 2\\.0\r?\n$")
        message(FATAL_ERROR "${programa} printed:\n${saida}")
    endif()
    message(STATUS "${programa}:\n${saida}")
endfunction()

file(REMOVE_RECURSE ${TRABALHO})
file(MAKE_DIRECTORY ${TRABALHO})
file(COPY_FILE ${INSTALADO}/bin/QZPravelo01.dll ${TRABALHO}/QZPravelo01.dll)

set(titulos "Using it from C" "Using it from C++")
set(linguagens c cpp)
foreach(titulo linguagem IN ZIP_LISTS titulos linguagens)
    bloco("${titulo}" ${linguagem} programa)
    file(WRITE ${TRABALHO}/host.${linguagem} "${programa}")
    # The MinGW command line, for this build's target and install folder.
    bloco("${titulo}" sh comandos)
    string(REGEX MATCH "i686-w64-mingw32-[^\n]*" comando "${comandos}")
    string(REPLACE "i686-w64-mingw32-" "${ALVO}-" comando "${comando}")
    string(REPLACE "DIR/" "${INSTALADO}/" comando "${comando}")
    separate_arguments(comando UNIX_COMMAND "${comando}")
    executa(${comando})
    roda(host.exe)
    file(REMOVE ${TRABALHO}/host.exe)
endforeach()

bloco("Using it from CMake" cmake projeto)
file(WRITE ${TRABALHO}/cmake/CMakeLists.txt "${projeto}")
file(COPY_FILE ${TRABALHO}/host.cpp ${TRABALHO}/cmake/host.cpp)
executa(${CMAKE_COMMAND} -S cmake -B cmake/build -G Ninja -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=Release -DQZPravelo01_DIR=${INSTALADO}/lib/cmake/QZPravelo01)
executa(${CMAKE_COMMAND} --build cmake/build)
roda(cmake/build/host.exe)
