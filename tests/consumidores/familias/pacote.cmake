# The package and its zip, and the hosts built from them with MinGW and with
# clang for the MSVC target; all under Wine.
#   consumidores.instala       cmake --install, and exactly the files it should hold
#   consumidores.zip           the zip, unzipped, and exactly the files it should hold;
#                              in both, the docs' links and anchors lead to what the
#                              tree holds, and the versions they write are the build's.
#                              Sets up the fixture instalado
#   consumidores.pacote        C++, find_package(QZPravelo01) with MinGW
#   consumidores.pacote_de_outra_bitness
#                              the package turns away a project of the other bitness
#   consumidores.hospede_c     C99 with MinGW, linked by hand to libQZPravelo01.dll.a:
#                              the version macros, then every export
#   consumidores.hospede_livre the freestanding example's texts under every check,
#                              clang for the MSVC target and lld-link, through
#                              find_package, so QZPravelo01.lib
#   consumidores.importa_por_nome.*
#                              hospede_c and verifica_livre import every export by name
#   consumidores.exemplo.*     each C example of docs/exemplos, from the zip's copy;
#                              .memoria.sem_memoria, the memory example out of memory
#   consumidores.sem_kill_at   (win32) an import library made without dlltool -k
# Fixtures: instalado (set up here), wine; hospede_c, and qzp_projeto's for the
# examples. Uses qzp_projeto, qzp_roda, qzp_exige_testes, QZP_CLANG.

# What the install tree and the unzipped zip hold, no more and no less.
set(qzp_arvore
    bin/QZPravelo01.dll
    bin/pravelo.exe
    include/QZPravelo01.h
    include/QZPravelo01.hpp
    include/QZPravelo01.pas
    include/QZPravelo01Interno.h
    include/QZPravelo01Versao.h
    include/QZPravelo01Versao.inc
    lib/QZPravelo01.def
    lib/QZPravelo01.lib
    lib/cmake/QZPravelo01/QZPravelo01Config.cmake
    lib/cmake/QZPravelo01/QZPravelo01ConfigVersion.cmake
    lib/libQZPravelo01.dll.a
    lib/pkgconfig/QZPravelo01.pc
    share/doc/QZPravelo01/ABI.md
    share/doc/QZPravelo01/CHANGELOG.md
    share/doc/QZPravelo01/LICENSE
    share/doc/QZPravelo01/README.md
    share/doc/QZPravelo01/THIRD_PARTY_NOTICES.txt
    share/doc/QZPravelo01/exemplos/basico/CMakeLists.txt
    share/doc/QZPravelo01/exemplos/basico/basico.c
    share/doc/QZPravelo01/exemplos/basico/${QZP_ALVO}.cmake
    share/doc/QZPravelo01/exemplos/basico/${QZP_ALVO}.ini
    share/doc/QZPravelo01/exemplos/basico/meson.build
    share/doc/QZPravelo01/exemplos/basico/meson_options.txt
    share/doc/QZPravelo01/exemplos/dinamico/CMakeLists.txt
    share/doc/QZPravelo01/exemplos/dinamico/dinamico.c
    share/doc/QZPravelo01/exemplos/livre/CMakeLists.txt
    share/doc/QZPravelo01/exemplos/livre/clang-msvc.cmake
    share/doc/QZPravelo01/exemplos/livre/hospede_livre.c
    share/doc/QZPravelo01/exemplos/livre/kernel32.def
    share/doc/QZPravelo01/exemplos/memoria/CMakeLists.txt
    share/doc/QZPravelo01/exemplos/memoria/memoria.c)
if(QZP_PASCAL)
    list(APPEND qzp_arvore include/QZPravelo01Memoria.pas include/QZPravelo01Importacao.inc
        share/doc/QZPravelo01/exemplos/pascal/hospede.pas)
    list(APPEND qzp_arvore include/QZPravelo01Pacote.lpk
        share/doc/QZPravelo01/exemplos/lazarus/hospede.lpi
        share/doc/QZPravelo01/exemplos/lazarus/hospede.lpr)
endif()
string(REPLACE ";" "," qzp_arvore "${qzp_arvore}")
# The sources' own folders, which no text of the tree may name: all but the
# ones the tree has too, and the build's.
file(GLOB qzp_fontes LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
list(FILTER qzp_fontes EXCLUDE REGEX "^(\\.|build$|bin$|include$|lib$|share$)")
foreach(qzp_pasta IN LISTS qzp_fontes)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${qzp_pasta})
        list(REMOVE_ITEM qzp_fontes ${qzp_pasta})
    endif()
endforeach()
string(REPLACE ";" "," qzp_fontes "${qzp_fontes}")
add_test(NAME consumidores.instala
    COMMAND ${CMAKE_COMMAND} -DBINARIO=${PROJECT_BINARY_DIR} -DDESTINO=${PROJECT_BINARY_DIR}/instalado
        -DVERSAO=${PROJECT_VERSION} -DESPERADOS=${qzp_arvore} -DFONTES=${qzp_fontes}
        -P ${qzp_fonte}/instala.cmake)
add_test(NAME consumidores.zip
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBINARIO=${PROJECT_BINARY_DIR}
        -DTRABALHO=${qzp_binario}/zip -DNOME=${qzp_nome_zip} -DVERSAO=${PROJECT_VERSION}
        -DESPERADOS=${qzp_arvore} -DFONTES=${qzp_fontes}
        -P ${qzp_fonte}/zip.cmake)
set_tests_properties(consumidores.zip PROPERTIES FIXTURES_SETUP instalado)

qzp_projeto(pacote ${qzp_fonte}/pacote TESTES OPCOES -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})

# The package's version file turns away a project of the other bitness: a
# 32-bit import library cannot serve a 64-bit program, nor the other way round.
add_test(NAME consumidores.pacote_de_outra_bitness
    COMMAND ${CMAKE_COMMAND} -S ${qzp_fonte}/pacote -B ${qzp_binario}/outra_bitness -G Ninja
        -DCMAKE_TOOLCHAIN_FILE=${QZP_OUTRA_TOOLCHAIN}
        -DQZPravelo01_DIR=${QZP_INSTALADO}/lib/cmake/QZPravelo01)
set_tests_properties(consumidores.pacote_de_outra_bitness PROPERTIES
    FIXTURES_REQUIRED instalado
    PASS_REGULAR_EXPRESSION "QZPravelo01Config\\.cmake, version: [0-9.]+ \\(${QZP_BITNESS}\\)")

file(MAKE_DIRECTORY ${qzp_binario}/hospede_c)
add_test(NAME consumidores.hospede_c.constroi
    COMMAND ${CMAKE_C_COMPILER} -std=c99 -pedantic -Wall -Wextra -Wconversion -Werror
        -DQZP_TESTE_VERSAO="${PROJECT_VERSION}"
        -I${QZP_INSTALADO}/include -I${qzp_fonte} -o ${qzp_binario}/hospede_c/hospede_c.exe
        ${qzp_fonte}/hospede_c.c ${qzp_fonte}/verificacoes.c
        -L${QZP_INSTALADO}/lib -lQZPravelo01)
set_tests_properties(consumidores.hospede_c.constroi PROPERTIES
    FIXTURES_REQUIRED instalado FIXTURES_SETUP hospede_c)
qzp_roda(hospede_c ${qzp_binario}/hospede_c/hospede_c.exe CONSTRUIDO hospede_c)

# QZPravelo01_DIR, not CMAKE_PREFIX_PATH: a cross toolchain that looks for
# packages only under its own root (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# ignores the prefix path.
set(qzp_clang_msvc -DCMAKE_TOOLCHAIN_FILE=${qzp_exemplos}/livre/clang-msvc.cmake
    -DALVO=${QZP_ALVO_MSVC} -DCMAKE_C_COMPILER=${QZP_CLANG})
qzp_projeto(hospede_livre ${qzp_fonte}/livre TESTES
    OPCOES ${qzp_clang_msvc} -DEXEMPLO=${qzp_exemplos}/livre)

# Both import libraries bind by name: the hosts' import tables name every
# export they call, and no ordinal.
foreach(qzp_hospede IN ITEMS hospede_c/hospede_c.exe hospede_livre/verifica_livre.exe)
    get_filename_component(qzp_nome ${qzp_hospede} NAME_WE)
    add_test(NAME consumidores.importa_por_nome.${qzp_nome}
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
            -DPROGRAMA=${qzp_binario}/${qzp_hospede} -DDEF=${QZP_INSTALADO}/lib/QZPravelo01.def
            -DTODAS=ON -P ${qzp_fonte}/importa_por_nome.cmake)
endforeach()
set_tests_properties(consumidores.importa_por_nome.hospede_c PROPERTIES
    FIXTURES_REQUIRED hospede_c)
set_tests_properties(consumidores.importa_por_nome.verifica_livre PROPERTIES DEPENDS
    consumidores.hospede_livre)
qzp_exige_testes(importa_por_nome.hospede_c importa_por_nome.verifica_livre)

# The examples of docs/exemplos, as the zip ships them: each built with its
# own CMakeLists.txt from the unzipped copy, then run under Wine; each prints
# the version line and one comparison. ARGN: qzp_projeto's options.
function(qzp_exemplo nome programa)
    qzp_projeto(exemplo.${nome}.constroi ${qzp_exemplos}/${nome} ${ARGN})
    qzp_roda(exemplo.${nome} ${qzp_binario}/exemplo.${nome}.constroi/${programa}
        CONSTRUIDO exemplo.${nome}.constroi SAIDA "${QZP_SAIDA_EXEMPLO}")
endfunction()
qzp_exemplo(livre hospede_livre.exe OPCOES ${qzp_clang_msvc})
# The MinGW ones with the zip's own toolchain file, as their comments say.
foreach(qzp_exemplo IN ITEMS basico memoria dinamico)
    qzp_exemplo(${qzp_exemplo} ${qzp_exemplo}.exe ZIP)
endforeach()
qzp_exige_testes(exemplo.basico exemplo.memoria exemplo.dinamico)

# The memory example when the DLL's HeapAlloc fails: its source as shipped,
# linked with sem_memoria.c, which takes the DLL's memory away before main.
# It must say so and carry on to the comparison.
qzp_projeto(exemplo.memoria.sem_memoria ${qzp_fonte}/memoria TESTES
    OPCOES -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DEXEMPLO=${qzp_exemplos}/memoria)

# An import library of the user's own, made from the 32-bit .def without -k,
# fails as ABI.md says, at run time (64-bit names carry no decoration).
if(QZP_DECORA_STDCALL)
    add_test(NAME consumidores.sem_kill_at
        COMMAND ${CMAKE_COMMAND} -DDLLTOOL=${CMAKE_DLLTOOL} -DCOMPILADOR=${CMAKE_C_COMPILER}
            -DOBJDUMP=${CMAKE_OBJDUMP} -DWINE=${QZP_WINE} -DINSTALADO=${QZP_INSTALADO}
            -DFONTE=${qzp_exemplos}/basico/basico.c -DTRABALHO=${qzp_binario}/sem_kill_at
            -P ${qzp_fonte}/sem_kill_at.cmake)
    set_tests_properties(consumidores.sem_kill_at PROPERTIES FIXTURES_REQUIRED "instalado;wine")
endif()
