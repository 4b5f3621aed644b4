# The README of the zip, as written: every sh block of it, from the zip
# unzipped into a folder with a blank in its path; the Pascal ones where the
# Pascal units ship (32-bit), with the example in QZPravelo01.pas's comment.
#   consumidores.leiame        the blocks' hosts built and run under Wine, and
#                              every block must have run (../leiame.cmake says which)
# Fixtures: instalado (the zip itself is read), wine.
set(qzp_leiame_pascal)
if(QZP_PASCAL)
    string(REPLACE ";" "," qzp_opcoes_fpc "${QZP_FPC_OPCOES}")
    set(qzp_leiame_pascal -DCRUZADO=${QZP_FPC_WIN32_RAIZ} -DFPC=${QZP_FPC_WIN32}
        -DFPC_OPCOES=${qzp_opcoes_fpc})
endif()
add_test(NAME consumidores.leiame
    COMMAND ${CMAKE_COMMAND} -DZIP=${qzp_binario}/zip/${qzp_nome_zip}.zip -DNOME=${qzp_nome_zip}
        -DTRABALHO=${qzp_binario}/leiame -DALVO=${QZP_ALVO} -DWINE=${QZP_WINE}
        -DLINHA_DE_VERSAO=${QZP_LINHA_DE_VERSAO} "-DSAIDA_EXEMPLO=${QZP_SAIDA_EXEMPLO}"
        -DCMAKE_MINIMO=${CMAKE_MINIMUM_REQUIRED_VERSION} ${qzp_leiame_pascal}
        -P ${qzp_fonte}/leiame.cmake)
set_tests_properties(consumidores.leiame PROPERTIES FIXTURES_REQUIRED "instalado;wine"
    ENVIRONMENT "WINEPREFIX=${QZP_PREFIXO_WINE};WINEDEBUG=-all")
