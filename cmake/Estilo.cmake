# Style: clang-tidy over the library's code (and, on Windows, the command-line
# host) as this build compiles it, through CMake's CXX_CLANG_TIDY, so that a
# finding fails the build; and, natively, clang-format over every source, as a
# test.
include(${CMAKE_CURRENT_LIST_DIR}/Llvm.cmake)
qzp_programa_llvm(QZP_CLANG_TIDY clang-tidy)
qzp_programa_llvm(QZP_CLANG_FORMAT clang-format)

# clang-tidy(alvo...): the targets whose sources clang-tidy checks.
function(qzp_estilo)
    if(NOT QZP_CLANG_TIDY)
        return()
    endif()
    set(comando ${QZP_CLANG_TIDY} --quiet)
    if(WIN32)
        # clang parses for the cross target, with the cross compiler's C++ and
        # Windows headers.
        qzp_clang_com_mingw(inclusoes)
        list(TRANSFORM inclusoes PREPEND --extra-arg=)
        list(APPEND comando --extra-arg=--target=${QZP_ALVO} ${inclusoes})
        # GCC's link-time optimization flags, which clang does not take.
        list(APPEND comando --extra-arg=-Wno-ignored-optimization-argument)
    endif()
    set_target_properties(${ARGN} PROPERTIES CXX_CLANG_TIDY "${comando}")
endfunction()

if(QZP_CLANG_FORMAT AND NOT WIN32)
    file(GLOB_RECURSE qzp_fontes RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/*.h ${PROJECT_SOURCE_DIR}/*.hpp
        ${PROJECT_SOURCE_DIR}/*.c)
    list(FILTER qzp_fontes EXCLUDE REGEX "^build/")
    add_test(NAME estilo.clang-format
        COMMAND ${QZP_CLANG_FORMAT} --dry-run --Werror ${qzp_fontes}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endif()
