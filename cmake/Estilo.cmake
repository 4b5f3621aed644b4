# Style as tests: clang-tidy over the library's code (and, on Windows, the
# command-line host) as this build compiles it, and (natively) clang-format
# over every source.
find_program(QZP_CLANG_TIDY NAMES clang-tidy-14 clang-tidy)
find_program(QZP_CLANG_FORMAT NAMES clang-format-14 clang-format)

set(qzp_codigo_da_biblioteca
    frame/texto.cpp frame/ciclo.cpp frame/alocador.cpp
    version/compara.cpp version/texto_versao.cpp)
set(qzp_argumentos_tidy)
if(WIN32)
    list(APPEND qzp_codigo_da_biblioteca QZPravelo01.cpp pravelo/pravelo.cpp)
    # clang parses for the cross target, with the cross compiler's C++ and
    # Windows headers; GCC's own intrinsics headers are not clang's.
    list(APPEND qzp_argumentos_tidy --extra-arg=--target=${QZP_ALVO})
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        if(NOT dir MATCHES "/include(-fixed)?$" OR dir MATCHES "${QZP_ALVO}/include$")
            list(APPEND qzp_argumentos_tidy --extra-arg=-isystem${dir})
        endif()
    endforeach()
endif()

if(QZP_CLANG_TIDY)
    foreach(fonte IN LISTS qzp_codigo_da_biblioteca)
        add_test(NAME estilo.clang-tidy.${fonte}
            COMMAND ${QZP_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet ${qzp_argumentos_tidy}
                ${fonte}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    endforeach()
endif()

if(QZP_CLANG_FORMAT AND NOT WIN32)
    file(GLOB_RECURSE qzp_fontes RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/*.h ${PROJECT_SOURCE_DIR}/*.hpp
        ${PROJECT_SOURCE_DIR}/*.c)
    list(FILTER qzp_fontes EXCLUDE REGEX "^build/")
    add_test(NAME estilo.clang-format
        COMMAND ${QZP_CLANG_FORMAT} --dry-run --Werror ${qzp_fontes}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endif()
