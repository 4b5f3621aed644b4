# The platform's hosts, 32-bit (QZP_PASCAL): Free Pascal programs written the
# Delphi platform's way, whose memory manager is borlndmm.dll (the tests'
# stand-in, tests/borlndmm), and the checks of the memory unit,
# QZPravelo01Memoria, which a Free Pascal host puts first in its place.
#   consumidores.hospede_borlndmm   every text of the DLL through the stand-in, none
#                                   through the process heap; .unidade, the same host
#                                   with the shipped QZPravelo01 for its declarations,
#                                   compiled in the delphiunicode mode; .sem_borlndmm,
#                                   with QZPravelo01Memoria first and no stand-in
#   consumidores.gerente_anterior.* the memory unit after cmem or heaptrc, or in
#                                   a program or a library that imports
#                                   borlndmm.dll, stops the program or the library
#   consumidores.importacao_pascal  the memory unit's reader of a module's imports
#                                   over the header's table of images
#   consumidores.sem_gerente.*      a host without the memory unit is told so
#   consumidores.ordem_das_unidades.* the memory unit before SysUtils and Classes
#                                   lets the program run, after them, or after a
#                                   unit that leaves a few bytes, stops it,
#                                   whatever the command line's length
# Fixtures: instalado, wine; pascal_NOME (qzp_programa_pascal); imagens, the
# table of images tests/imagens writes into QZP_IMAGENS. Uses
# qzp_programa_pascal, qzp_roda, qzp_erro_pascal, qzp_exige_testes,
# QZP_BORLNDMM (the stand-in's folder).
if(NOT QZP_PASCAL)
    return()
endif()

# Its own declarations, or the shipped unit's, and SubstitutoMemoria (not
# shipped) for the platform's ShareMem; the package's DLL and the stand-in
# from their own folders. Then the same host as a Free Pascal host that
# declares the exports itself: QZPravelo01Memoria first in place of
# SubstitutoMemoria, and no stand-in on the path.
set(qzp_borlndmm_propria)
set(qzp_borlndmm_unidade -dCOM_UNIDADE -Mdelphiunicode)
foreach(qzp_declaracoes IN ITEMS propria unidade)
    set(qzp_nome hospede_borlndmm)
    if(qzp_borlndmm_${qzp_declaracoes})
        string(APPEND qzp_nome .${qzp_declaracoes})
    endif()
    qzp_programa_pascal(${qzp_nome} ${qzp_fonte}/pascal/hospede_borlndmm.pas
        ${qzp_borlndmm_${qzp_declaracoes}})
    qzp_roda(${qzp_nome} ${qzp_binario}/pascal/${qzp_nome}/hospede_borlndmm.exe
        CONSTRUIDO pascal_${qzp_nome} ARGUMENTOS ${PROJECT_VERSION} FALHA ${qzp_erro_pascal}
        CAMINHO ${QZP_INSTALADO}/bin ${QZP_BORLNDMM})
endforeach()
qzp_exige_testes(hospede_borlndmm hospede_borlndmm.unidade)
qzp_programa_pascal(hospede_borlndmm.sem_borlndmm ${qzp_fonte}/pascal/hospede_borlndmm.pas
    -dSEM_BORLNDMM)
qzp_roda(hospede_borlndmm.sem_borlndmm
    ${qzp_binario}/pascal/hospede_borlndmm.sem_borlndmm/hospede_borlndmm.exe
    CONSTRUIDO pascal_hospede_borlndmm.sem_borlndmm ARGUMENTOS ${PROJECT_VERSION}
    FALHA ${qzp_erro_pascal})

# Each manager the unit must not follow: the option that brings it in, and
# the unit's message. borlndmm is the tests' stand-in, found on the path.
set(qzp_gerente_cmem -dCOM_CMEM)
set(qzp_gerente_heaptrc -gh)
set(qzp_gerente_borlndmm -dCOM_BORLNDMM)
set(qzp_mensagem_outro "another memory manager .* must be the first unit")
set(qzp_mensagem_borlndmm
    "this program or library imports borlndmm.dll.* leave QZPravelo01Memoria out")
foreach(qzp_gerente IN ITEMS cmem heaptrc borlndmm)
    qzp_programa_pascal(gerente_anterior.${qzp_gerente} ${qzp_fonte}/pascal/gerente_anterior.pas
        ${qzp_gerente_${qzp_gerente}})
    if(qzp_gerente STREQUAL "borlndmm")
        set(qzp_mensagem "${qzp_mensagem_borlndmm}")
    else()
        set(qzp_mensagem "${qzp_mensagem_outro}")
    endif()
    qzp_roda(gerente_anterior.${qzp_gerente}
        ${qzp_binario}/pascal/gerente_anterior.${qzp_gerente}/gerente_anterior.exe
        CONSTRUIDO pascal_gerente_anterior.${qzp_gerente} CAMINHO ${QZP_BORLNDMM}
        SAIDA "${qzp_mensagem}" FALHA "let the program run")
endforeach()
# The same in a library whose own imports name the stand-in, loaded by a
# program that does not import it (carregador.pas): the library must not
# load.
qzp_programa_pascal(gerente_anterior.biblioteca ${qzp_fonte}/pascal/gerente_anterior.pas
    -dCOM_BORLNDMM -dBIBLIOTECA)
qzp_programa_pascal(carregador ${qzp_fonte}/pascal/carregador.pas)
qzp_roda(gerente_anterior.biblioteca ${qzp_binario}/pascal/carregador/carregador.exe
    CONSTRUIDO pascal_carregador CAMINHO ${QZP_BORLNDMM}
    ARGUMENTOS Z:${qzp_binario}/pascal/gerente_anterior.biblioteca/gerente_anterior.dll
    SAIDA "${qzp_mensagem_borlndmm}" FALHA "the library loaded")
set_property(TEST consumidores.gerente_anterior.biblioteca APPEND PROPERTY FIXTURES_REQUIRED
    pascal_gerente_anterior.biblioteca)
qzp_exige_testes(gerente_anterior.cmem gerente_anterior.heaptrc gerente_anterior.borlndmm
    gerente_anterior.biblioteca)

# The memory unit's reader of a module's imports, from the shipped
# QZPravelo01Importacao.inc, over the table of images that the header's
# reader runs natively, as the fixture imagens writes it (tests/imagens/).
qzp_programa_pascal(importacao_pascal ${qzp_fonte}/pascal/importacao_pascal.pas
    -Fi${QZP_INSTALADO}/include)
qzp_roda(importacao_pascal ${qzp_binario}/pascal/importacao_pascal/importacao_pascal.exe
    CONSTRUIDO pascal_importacao_pascal ARGUMENTOS Z:${QZP_IMAGENS} FALHA ${qzp_erro_pascal})
set_property(TEST consumidores.importacao_pascal APPEND PROPERTY FIXTURES_REQUIRED imagens)

# A host that forgot QZPravelo01Memoria: its comparison runs, its version
# line is refused with the unit's message, in a program of each mode and
# in a library.
set(qzp_mensagem_sem_gerente "QZPravelo01: this module's strings are blocks of Free Pascal's own heap.* put QZPravelo01Memoria first")
foreach(qzp_modo IN ITEMS objfpc delphiunicode)
    qzp_programa_pascal(sem_gerente.${qzp_modo} ${qzp_fonte}/pascal/sem_gerente.pas -M${qzp_modo})
    qzp_roda(sem_gerente.${qzp_modo} ${qzp_binario}/pascal/sem_gerente.${qzp_modo}/sem_gerente.exe
        CONSTRUIDO pascal_sem_gerente.${qzp_modo}
        SAIDA "the comparison ran.*${qzp_mensagem_sem_gerente}"
        FALHA "Runtime error;code units of version line")
endforeach()
qzp_programa_pascal(sem_gerente.biblioteca ${qzp_fonte}/pascal/sem_gerente.pas -Mobjfpc
    -dBIBLIOTECA)
qzp_roda(sem_gerente.biblioteca ${qzp_binario}/pascal/carregador/carregador.exe
    CONSTRUIDO pascal_carregador
    ARGUMENTOS Z:${qzp_binario}/pascal/sem_gerente.biblioteca/sem_gerente.dll
    SAIDA "the comparison ran.*${qzp_mensagem_sem_gerente}"
    FALHA "Runtime error;code units of version line")
set_property(TEST consumidores.sem_gerente.biblioteca APPEND PROPERTY FIXTURES_REQUIRED
    pascal_sem_gerente.biblioteca)
qzp_exige_testes(sem_gerente.objfpc sem_gerente.delphiunicode sem_gerente.biblioteca)

# QZPravelo01Memoria first, where it lets the program run, and where it must
# stop it: after SysUtils and Classes (-dDEPOIS), which leave some 2 KB, and
# after a unit that leaves one block of a few bytes (-dPEQUENO), the least
# it must see. Each built with and without -gl and run with no argument and
# with a long command line, which the RTL keeps in its own heap before any
# unit starts: near Windows' limit of 32767 characters, 100 arguments of 150
# characters and one of 16000.
string(REPEAT x 150 qzp_argumento)
set(qzp_linha_longa)
foreach(qzp_i RANGE 1 100)
    list(APPEND qzp_linha_longa ${qzp_argumento})
endforeach()
string(REPEAT y 16000 qzp_argumento)
list(APPEND qzp_linha_longa ${qzp_argumento})
set(qzp_argumentos_curta)
set(qzp_argumentos_longa ${qzp_linha_longa})
set(qzp_quantos_curta 0)
set(qzp_quantos_longa 101)
set(qzp_opcao_primeira)
set(qzp_opcao_depois -dDEPOIS)
set(qzp_opcao_pequeno -dPEQUENO)
set(qzp_opcao_gl -gl)
set(qzp_opcao_sem_gl)
set(qzp_falha_primeira
    "Runtime error [0-9]+;An unhandled exception occurred;QZPravelo01Memoria: ")
set(qzp_passa_depois "QZPravelo01Memoria: units before it in the uses clause left [0-9]+ ")
string(APPEND qzp_passa_depois "bytes .* must be the first unit")
set(qzp_falha_depois "let the program run")
set(qzp_passa_pequeno "${qzp_passa_depois}")
set(qzp_falha_pequeno "${qzp_falha_depois}")
foreach(qzp_ordem IN ITEMS primeira depois pequeno)
    foreach(qzp_gl IN ITEMS sem_gl gl)
        set(qzp_nome ordem_das_unidades.${qzp_ordem}.${qzp_gl})
        qzp_programa_pascal(${qzp_nome} ${qzp_fonte}/pascal/ordem_das_unidades.pas
            ${qzp_opcao_${qzp_ordem}} ${qzp_opcao_${qzp_gl}})
        foreach(qzp_linha IN ITEMS curta longa)
            set(qzp_passa_primeira "let the program run: ${qzp_quantos_${qzp_linha}} ")
            string(APPEND qzp_passa_primeira "arguments, [0-9]+ characters, 0 pointers refused")
            qzp_roda(${qzp_nome}.${qzp_linha}
                ${qzp_binario}/pascal/${qzp_nome}/ordem_das_unidades.exe
                CONSTRUIDO pascal_${qzp_nome} ARGUMENTOS ${qzp_argumentos_${qzp_linha}}
                SAIDA "${qzp_passa_${qzp_ordem}}" FALHA "${qzp_falha_${qzp_ordem}}")
        endforeach()
    endforeach()
endforeach()
qzp_exige_testes(
    ordem_das_unidades.primeira.sem_gl.curta ordem_das_unidades.primeira.sem_gl.longa
    ordem_das_unidades.primeira.gl.curta ordem_das_unidades.primeira.gl.longa
    ordem_das_unidades.depois.sem_gl.curta ordem_das_unidades.depois.sem_gl.longa
    ordem_das_unidades.depois.gl.curta ordem_das_unidades.depois.gl.longa
    ordem_das_unidades.pequeno.sem_gl.curta ordem_das_unidades.pequeno.sem_gl.longa
    ordem_das_unidades.pequeno.gl.curta ordem_das_unidades.pequeno.gl.longa)
