# The package found as pkg-config and Meson users find it, from the unzipped
# zip; each host run under Wine.
#   consumidores.pkgconfig     C99 with MinGW, the basic example built with the flags that
#                              Debian's pkgconf reads in the package's QZPravelo01.pc
#   consumidores.meson.*       the basic example as a Meson project, with the cross file
#                              beside it, its dependency() through pkg-config and through
#                              the CMake package, each also asked for a static library;
#                              .alvo, the cross file's host machine and pkg-config held
#                              to the zip's target
#   consumidores.importa_por_nome.meson.*
#                              the static ones still import the DLL, by name
# Fixtures: instalado, wine; pkgconfig and meson.NOME, set up by their
# .constroi tests. Uses qzp_roda, qzp_exige_testes.

find_program(QZP_PKGCONF pkgconf DOC "Debian's pkgconf" REQUIRED)
file(MAKE_DIRECTORY ${qzp_binario}/pkgconfig)
add_test(NAME consumidores.pkgconfig.constroi
    COMMAND ${CMAKE_COMMAND} -DPKGCONF=${QZP_PKGCONF} -DINSTALADO=${QZP_INSTALADO}
        -DVERSAO=${PROJECT_VERSION} -DCOMPILADOR=${CMAKE_C_COMPILER}
        -DFONTE=${qzp_exemplos}/basico/basico.c -DPROGRAMA=${qzp_binario}/pkgconfig/basico.exe
        -P ${qzp_fonte}/pkgconfig.cmake)
set_tests_properties(consumidores.pkgconfig.constroi PROPERTIES
    FIXTURES_REQUIRED instalado FIXTURES_SETUP pkgconfig)
qzp_roda(pkgconfig ${qzp_binario}/pkgconfig/basico.exe CONSTRUIDO pkgconfig
    SAIDA "${QZP_SAIDA_EXEMPLO}")

# Meson projects built with the cross file beside the zip's basic example, as
# test consumidores.meson.NOME.constroi, then run as consumidores.meson.NOME,
# which must print SAIDA: FONTE, with the options that follow. Meson runs its
# compiler check through the cross file's Wine, in the tests' prefix. The
# folder PKG_CONFIG_LIBDIR names holds a .pc file of the build machine's,
# which no build through the cross file may read.
find_program(QZP_MESON meson DOC "Debian's meson" REQUIRED)
set(qzp_pc_da_maquina ${qzp_binario}/meson.maquina)
file(WRITE ${qzp_pc_da_maquina}/qzp_da_maquina.pc
    "Name: qzp_da_maquina\nDescription: a library of the build machine's\nVersion: 1.0\n"
    "Libs: -lqzp_da_maquina\n")
function(qzp_meson nome fonte programa saida)
    set(pasta ${qzp_binario}/meson.${nome})
    set(opcoes --cross-file ${qzp_exemplos}/basico/${QZP_ALVO}.ini -Dwerror=true ${ARGN})
    string(REPLACE ";" "," opcoes "${opcoes}")
    add_test(NAME consumidores.meson.${nome}.constroi
        COMMAND ${CMAKE_COMMAND} -DMESON=${QZP_MESON} -DFONTE=${fonte}
            -DPASTA=${pasta} -DOPCOES=${opcoes} -P ${qzp_fonte}/meson.cmake)
    set_tests_properties(consumidores.meson.${nome}.constroi PROPERTIES
        FIXTURES_REQUIRED "instalado;wine" FIXTURES_SETUP meson.${nome}
        ENVIRONMENT "WINEPREFIX=${QZP_PREFIXO_WINE};PKG_CONFIG_LIBDIR=${qzp_pc_da_maquina}")
    qzp_roda(meson.${nome} ${pasta}/${programa} CONSTRUIDO meson.${nome} SAIDA "${saida}")
endfunction()
# The basic example, its dependency() by one method alone, with the package
# where the options say; and each asked for a static library, which the
# package has none of: the program still imports the DLL, by name.
set(qzp_meson_pkg-config -Dmetodo=pkg-config -Dpkg_config_path=${QZP_INSTALADO}/lib/pkgconfig)
set(qzp_meson_cmake -Dmetodo=cmake -Dcmake_prefix_path=${QZP_INSTALADO})
foreach(qzp_metodo IN ITEMS pkg-config cmake)
    qzp_meson(${qzp_metodo} ${qzp_exemplos}/basico basico.exe "${QZP_SAIDA_EXEMPLO}"
        ${qzp_meson_${qzp_metodo}})
    qzp_meson(${qzp_metodo}.estatico ${qzp_exemplos}/basico basico.exe "${QZP_SAIDA_EXEMPLO}"
        ${qzp_meson_${qzp_metodo}} -Dprefer_static=true)
    add_test(NAME consumidores.importa_por_nome.meson.${qzp_metodo}.estatico
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
            -DPROGRAMA=${qzp_binario}/meson.${qzp_metodo}.estatico/basico.exe
            -DDEF=${QZP_INSTALADO}/lib/QZPravelo01.def -P ${qzp_fonte}/importa_por_nome.cmake)
    set_tests_properties(consumidores.importa_por_nome.meson.${qzp_metodo}.estatico PROPERTIES
        FIXTURES_REQUIRED meson.${qzp_metodo}.estatico)
endforeach()
qzp_exige_testes(meson.pkg-config meson.cmake meson.pkg-config.estatico meson.cmake.estatico
    importa_por_nome.meson.pkg-config.estatico importa_por_nome.meson.cmake.estatico)
# The cross file held to the zip's target (meson_alvo/).
qzp_meson(alvo ${qzp_fonte}/meson_alvo alvo.exe "compiler: [^:]*: the same")
