# What every family of tests/consumidores shares: where the unzipped package
# is, the functions that build a host from it and run it, and the fixtures
# they name. The table of contents (../CMakeLists.txt) includes it first.
#
# Fixtures:
#   instalado    the build's zip, made and unzipped at QZP_INSTALADO: set up by
#                consumidores.zip (pacote.cmake); every test that reads the
#                package requires it
#   wine         the run's one Wine server, started (tests/CMakeLists.txt);
#                every test that runs a program under Wine requires it
#   NOME         set up by the test that builds the host NOME: qzp_projeto's
#                consumidores.NOME (without TESTES), or a family's own
#                consumidores.NOME.constroi (hospede_c, pkgconfig, meson.NOME;
#                lazarus, by consumidores.exemplo.lazarus.constroi)
#   pascal_NOME  set up by consumidores.NOME.constroi, qzp_programa_pascal's
#   A test that runs a built host names its fixture in qzp_roda's CONSTRUIDO.
#
# Paths:
#   QZP_INSTALADO  the unzipped package's root: bin/, include/, lib/, share/;
#                  tests/pravelo reads it too
#   qzp_exemplos   its copy of docs/exemplos
#   qzp_fonte      tests/consumidores, in the sources
#   qzp_binario    the same, in the build; each host builds in a folder of its
#                  own there, named after its test
#   qzp_nome_zip   the zip's name, without .zip
#
# Functions and values:
#   qzp_exige_testes(NOME...)            the tests a loop is there to define
#   qzp_projeto(NOME FONTE [TESTES] [ZIP] [OPCOES ...])
#                                        a host's CMake project, from the package
#   qzp_roda(NOME PROGRAMA [CONSTRUIDO F] [SAIDA RE] [FALHA RE...]
#            [ARGUMENTOS ...] [CAMINHO ...])
#                                        a built host, run under Wine
#   QZP_CLANG                            Debian's clang, for the MSVC target and
#                                        for clang's view of the MinGW headers
#   The cross compiler's QZP_FPC_* (cmake/FreePascal.cmake), and, with
#   QZP_PASCAL, for the Free Pascal hosts:
#   qzp_programa_pascal(NOME FONTE OPCAO...)
#                                        a program from the package's units
#   qzp_erro_pascal                      the RTL's words for a failure, as FALHA
#   QZP_CASOS_PASCAL                     the folder of the shared cases written
#                                        as Pascal (casos_comparacao.inc) for
#                                        comum.inc; tests/plugins reads it too
set(qzp_fonte ${CMAKE_CURRENT_SOURCE_DIR})
set(qzp_binario ${CMAKE_CURRENT_BINARY_DIR})
set(qzp_nome_zip QZPravelo01-${PROJECT_VERSION}-${QZP_PLATAFORMA})
# The root of the unzipped package: bin/, include/, lib/, share/.
set(QZP_INSTALADO ${qzp_binario}/zip/unzipped/${qzp_nome_zip})
set(qzp_exemplos ${QZP_INSTALADO}/share/doc/QZPravelo01/exemplos)

# The tests a loop is there to define, consumidores.NOME each, named one by
# one: a loop that runs no time defines nothing, and nothing else says so.
function(qzp_exige_testes)
    foreach(nome IN LISTS ARGN)
        if(NOT TEST consumidores.${nome})
            message(FATAL_ERROR "no test consumidores.${nome}: the loop that should define it "
                "defined nothing")
        endif()
    endforeach()
endfunction()

# A host's CMake project, built from the unzipped package alone with
# ctest --build-and-test, as test consumidores.NOME, which sets up the
# fixture NOME for the test that runs it. With TESTES, the project's own
# tests run it instead, under Wine. OPCOES: more options for its configure
# step (a toolchain first of all). The package is found by QZPravelo01_DIR,
# which every toolchain takes, or with the zip's toolchain file (ZIP), as the
# README says, by the package's folder as CMAKE_PREFIX_PATH.
set(qzp_toolchain_zip ${qzp_exemplos}/basico/${QZP_ALVO}.cmake)
function(qzp_projeto nome fonte)
    cmake_parse_arguments(PARSE_ARGV 2 arg "TESTES;ZIP" "" "OPCOES")
    if(arg_ZIP)
        set(pacote -DCMAKE_TOOLCHAIN_FILE=${qzp_toolchain_zip} -DCMAKE_PREFIX_PATH=${QZP_INSTALADO})
    else()
        set(pacote -DQZPravelo01_DIR=${QZP_INSTALADO}/lib/cmake/QZPravelo01)
    endif()
    set(opcoes -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON ${pacote}
        ${arg_OPCOES})
    set(teste)
    if(arg_TESTES)
        list(APPEND opcoes -DCMAKE_CROSSCOMPILING_EMULATOR=${QZP_WINE})
        set(teste --test-command ${CMAKE_CTEST_COMMAND} --output-on-failure --no-tests=error)
    endif()
    add_test(NAME consumidores.${nome}
        COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test ${fonte} ${qzp_binario}/${nome}
            --build-generator ${CMAKE_GENERATOR} --build-makeprogram ${CMAKE_MAKE_PROGRAM}
            --build-options ${opcoes} ${teste})
    if(arg_TESTES)
        set_tests_properties(consumidores.${nome} PROPERTIES FIXTURES_REQUIRED "instalado;wine")
    else()
        set_tests_properties(consumidores.${nome} PROPERTIES
            FIXTURES_REQUIRED instalado FIXTURES_SETUP ${nome})
    endif()
endfunction()

# Runs a host under Wine as test consumidores.NOME, once the test that built
# it (fixture CONSTRUIDO) has: the package's bin/ on its path, as if it were
# on PATH, or the folders of CAMINHO. SAIDA: what it must print; FALHA: what
# it must not; ARGUMENTOS: its command line.
function(qzp_roda nome programa)
    cmake_parse_arguments(arg "" "CONSTRUIDO;SAIDA" "ARGUMENTOS;FALHA;CAMINHO" ${ARGN})
    if(NOT arg_CAMINHO)
        set(arg_CAMINHO ${QZP_INSTALADO}/bin)
    endif()
    list(TRANSFORM arg_CAMINHO PREPEND "Z:")
    list(JOIN arg_CAMINHO "\\;" caminho)
    add_test(NAME consumidores.${nome} COMMAND ${QZP_WINE} ${programa} ${arg_ARGUMENTOS})
    set_tests_properties(consumidores.${nome} PROPERTIES
        FIXTURES_REQUIRED "instalado;${arg_CONSTRUIDO};wine"
        ENVIRONMENT "WINEPATH=${caminho}")
    if(arg_SAIDA)
        set_tests_properties(consumidores.${nome} PROPERTIES PASS_REGULAR_EXPRESSION "${arg_SAIDA}")
    endif()
    if(arg_FALHA)
        set_tests_properties(consumidores.${nome} PROPERTIES FAIL_REGULAR_EXPRESSION "${arg_FALHA}")
    endif()
endfunction()

include(${PROJECT_SOURCE_DIR}/cmake/Llvm.cmake)
qzp_programa_llvm(QZP_CLANG clang REQUIRED)

include(${PROJECT_SOURCE_DIR}/cmake/FreePascal.cmake)
if(QZP_PASCAL)
    # The comparison's cases every host shares (tests/casos_comparacao.inc),
    # written out as Pascal for the hosts' comum.inc: each C literal's bytes,
    # \xHH escapes included, as a Pascal literal that Latin1 turns into units.
    # The rows hold no quote and no other escape. A row the pattern does not
    # take would leave the Pascal hosts one row short while the C ones run it:
    # the rows written are held to the file's rows, each the line that opens
    # with CASO(, counted apart from the pattern.
    set(qzp_casos_c ${PROJECT_SOURCE_DIR}/tests/casos_comparacao.inc)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qzp_casos_c})
    file(READ ${qzp_casos_c} qzp_casos)
    file(STRINGS ${qzp_casos_c} qzp_linhas_caso REGEX "^[ \t]*CASO\\(")
    string(REGEX MATCHALL
        "CASO\\(\"[^\"]*\",[ \n]*\"[^\"]*\",[ \n]*[01],[ \n]*\"[^\"]*\"\\)"
        qzp_casos "${qzp_casos}")
    set(qzp_casos_pascal "{ Written by the build from tests/casos_comparacao.inc. }\n")
    set(qzp_escritos 0)
    foreach(qzp_caso IN LISTS qzp_casos)
        string(REGEX MATCH
            "^CASO\\(\"([^\"]*)\",[ \n]*\"([^\"]*)\",[ \n]*([01]),[ \n]*\"([^\"]*)\"\\)$"
            qzp_caso "${qzp_caso}")
        if(NOT qzp_caso)
            continue() # a piece of a row that held a ;, which the count below finds
        endif()
        set(qzp_menor False)
        if(CMAKE_MATCH_3)
            set(qzp_menor True)
        endif()
        set(qzp_porque "${CMAKE_MATCH_4}")
        set(qzp_textos "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
        list(TRANSFORM qzp_textos REPLACE "\\\\x([0-9A-Fa-f][0-9A-Fa-f])" "'#$\\1'")
        list(TRANSFORM qzp_textos PREPEND "Latin1('")
        list(TRANSFORM qzp_textos APPEND "')")
        list(JOIN qzp_textos ", " qzp_textos)
        string(APPEND qzp_casos_pascal "Caso(${qzp_textos}, ${qzp_menor}); { ${qzp_porque} }\n")
        math(EXPR qzp_escritos "${qzp_escritos} + 1")
    endforeach()
    list(LENGTH qzp_linhas_caso qzp_linhas)
    if(NOT qzp_escritos EQUAL qzp_linhas)
        message(FATAL_ERROR "tests/casos_comparacao.inc: ${qzp_linhas} lines open with CASO(, "
            "but ${qzp_escritos} rows were written out as Pascal. Each row opens its own line, "
            "and holds no quote, semicolon or escape but \\xHH.")
    endif()
    set(QZP_CASOS_PASCAL ${qzp_binario}/pascal/casos)
    set(QZP_CASOS_PASCAL ${QZP_CASOS_PASCAL} PARENT_SCOPE) # for tests/plugins
    file(CONFIGURE OUTPUT ${QZP_CASOS_PASCAL}/casos_comparacao.inc
        CONTENT "${qzp_casos_pascal}" @ONLY)

    # Builds a program from the package's units into a folder of its own, named
    # after the test; -B, so that no unit compiled from an earlier package is
    # taken for this one.
    function(qzp_programa_pascal nome fonte)
        set(pasta ${qzp_binario}/pascal/${nome})
        file(MAKE_DIRECTORY ${pasta})
        add_test(NAME consumidores.${nome}.constroi
            COMMAND ${QZP_FPC_WIN32} ${QZP_FPC_OPCOES} -B ${ARGN} -Fu${QZP_INSTALADO}/include
                -Fi${QZP_CASOS_PASCAL} -FU${pasta} -FE${pasta} ${fonte})
        set_tests_properties(consumidores.${nome}.constroi PROPERTIES
            FIXTURES_REQUIRED instalado FIXTURES_SETUP pascal_${nome})
    endfunction()

    # The hosts' exit status says it all; the RTL's report of an error as the
    # program ends (a block refused at finalization) fails them too.
    set(qzp_erro_pascal "Runtime error [0-9]+;An unhandled exception occurred")
endif()
