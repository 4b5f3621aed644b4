# Free Pascal hosts and the Lazarus example, 32-bit (QZP_PASCAL): the shipped
# units from the unzipped package, with the cross compiler of
# cmake/FreePascal.cmake; and the Pascal unit compiled alone, on both builds.
#   consumidores.hospede_pascal     the version constants, strings both ways,
#                                   reference counts, the process heap on both
#                                   sides, threads, the memory unit; the units
#                                   compiled in the objfpc mode
#   consumidores.exemplo.pascal     docs/exemplos/pascal/hospede.pas, the zip's copy
#   consumidores.exemplo.lazarus    docs/exemplos/lazarus/hospede.lpi, the zip's copy,
#                                   with the package include/QZPravelo01Pacote.lpk,
#                                   built by lazbuild with the cross compiler
#   consumidores.unidade.*          QZPravelo01.pas alone, in each of Free Pascal's
#                                   modes and as the platform's compiler sees it;
#                                   QZPravelo01Memoria refuses another compiler;
#                                   and on both builds, the 64-bit guard
# Fixtures: instalado, wine; pascal_NOME (qzp_programa_pascal), lazarus. Uses
# qzp_programa_pascal, qzp_roda, qzp_erro_pascal, qzp_exige_testes.
if(QZP_PASCAL)
    qzp_programa_pascal(hospede_pascal ${qzp_fonte}/pascal/hospede_pascal.pas -Mobjfpc)
    qzp_roda(hospede_pascal ${qzp_binario}/pascal/hospede_pascal/hospede_pascal.exe
        CONSTRUIDO pascal_hospede_pascal ARGUMENTOS ${PROJECT_VERSION} FALHA ${qzp_erro_pascal})

    qzp_programa_pascal(exemplo.pascal ${qzp_exemplos}/pascal/hospede.pas)
    qzp_roda(exemplo.pascal ${qzp_binario}/pascal/exemplo.pascal/hospede.exe
        CONSTRUIDO pascal_exemplo.pascal SAIDA "${QZP_SAIDA_EXEMPLO}")

    # lazbuild drives the cross compiler, which reads no option from lazbuild
    # but the target: its run-time library's units, and warnings as errors, come
    # from an fpc.cfg of its own in place of Debian's.
    find_program(QZP_LAZBUILD lazbuild REQUIRED DOC "Lazarus's lazbuild (Debian's lcl-utils)")
    file(CONFIGURE OUTPUT ${qzp_binario}/pascal/lazbuild/fpc.cfg
        CONTENT "-Fu${QZP_FPC_WIN32_UNIDADES}\n-Sew\n")
    add_test(NAME consumidores.exemplo.lazarus.constroi
        COMMAND ${CMAKE_COMMAND} -DLAZBUILD=${QZP_LAZBUILD} -DCOMPILADOR=${QZP_FPC_WIN32}
            -DINSTALADO=${QZP_INSTALADO} -DTRABALHO=${qzp_binario}/lazarus
            -P ${qzp_fonte}/lazarus.cmake)
    set_tests_properties(consumidores.exemplo.lazarus.constroi PROPERTIES
        FIXTURES_REQUIRED instalado FIXTURES_SETUP lazarus
        ENVIRONMENT "PPC_CONFIG_PATH=${qzp_binario}/pascal/lazbuild")
    qzp_roda(exemplo.lazarus
        ${qzp_binario}/lazarus/arvore/share/doc/QZPravelo01/exemplos/lazarus/hospede.exe
        CONSTRUIDO lazarus SAIDA "${QZP_SAIDA_EXEMPLO}")
endif()

# A Pascal unit of the package compiled alone, as test consumidores.unidade.NOME,
# by COMPILADOR with the options that follow, warnings as errors. MENSAGEM: the
# compile must stop with it; "" when it must pass.
function(qzp_unidade nome compilador unidade mensagem)
    set(pasta ${qzp_binario}/pascal/unidade.${nome})
    file(MAKE_DIRECTORY ${pasta})
    add_test(NAME consumidores.unidade.${nome}
        COMMAND ${compilador} -Sew ${ARGN} -FU${pasta} ${QZP_INSTALADO}/include/${unidade})
    set_tests_properties(consumidores.unidade.${nome} PROPERTIES FIXTURES_REQUIRED instalado)
    if(mensagem)
        set_tests_properties(consumidores.unidade.${nome} PROPERTIES
            PASS_REGULAR_EXPRESSION "Fatal: User defined: ${mensagem}")
    endif()
endfunction()

# QZPravelo01.pas, in both zips: Debian's Free Pascal for x86-64 Linux is
# refused with the reason; the same compiler with FPC undefined takes the unit
# as the platform's 64-bit compiler does, since the guard names Free Pascal
# (CPU64 is still defined there, as only Free Pascal defines it).
qzp_unidade(64_bits ${QZP_FPC_NATIVO} QZPravelo01.pas
    "QZPravelo01\\.pas is not for 64-bit Free Pascal: its UnicodeString has a 64-bit count and length")
qzp_unidade(64_bits.sem_fpc ${QZP_FPC_NATIVO} QZPravelo01.pas "" -uFPC -Mdelphiunicode)
# With the cross compiler: in each of Free Pascal's modes, fpc (its default,
# which the README's command line gives), objfpc, and the platform's delphi
# and delphiunicode; with FPC undefined, as the platform's 32-bit compiler
# takes it; and QZPravelo01Memoria, which no compiler but Free Pascal takes.
if(QZP_PASCAL)
    foreach(qzp_modo IN ITEMS fpc objfpc delphi delphiunicode)
        qzp_unidade(modo.${qzp_modo} ${QZP_FPC_WIN32} QZPravelo01.pas "" ${QZP_FPC_OPCOES}
            -M${qzp_modo})
    endforeach()
    qzp_exige_testes(unidade.modo.fpc unidade.modo.objfpc unidade.modo.delphi
        unidade.modo.delphiunicode)
    qzp_unidade(sem_fpc ${QZP_FPC_WIN32} QZPravelo01.pas "" ${QZP_FPC_OPCOES}
        -uFPC -Mdelphiunicode)
    qzp_unidade(memoria.sem_fpc ${QZP_FPC_WIN32} QZPravelo01Memoria.pas
        "QZPravelo01Memoria is for Free Pascal only: a program of the Delphi platform puts ShareMem first"
        ${QZP_FPC_OPCOES} -uFPC)
endif()
