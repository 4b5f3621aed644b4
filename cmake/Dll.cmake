# The Windows build of the DLL, included from the top CMakeLists.txt: the
# export definitions, the Wine runner of the tests, the DLL and how it is
# linked, its two import libraries, the command-line host and the package.
# It reads Plataforma.cmake's table and qzp_codigo, qzp_alocador and
# qzp_nucleo, and leaves QZP_DEF, QZP_WINE, QZP_PREFIXO_WINE,
# QZP_IMPORTACAO, QZP_IMPORTACAO_MSVC and the link's option lists
# (qzp_sem_inicio, qzp_pilha) to the tests and the benchmarks.
enable_language(RC ASM)
# libgcc, libstdc++ and winpthread inside every module and program of the
# project's own: each needs nothing beside it but the DLL. (Hosts built
# against the package choose for themselves.)
add_link_options(-static)

# The export definitions. 64-bit Windows has one calling convention and
# decorates no name, so there the names come without the argument bytes;
# the ordinals stay those of module/QZPravelo01.def.
if(NOT QZP_DECORA_STDCALL)
    set(QZP_DEF ${PROJECT_BINARY_DIR}/lib/QZPravelo01.def)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS module/QZPravelo01.def)
    file(STRINGS module/QZPravelo01.def qzp_linhas_def REGEX "^[^;]")
    list(TRANSFORM qzp_linhas_def REPLACE "@[0-9]+ +@" " @")
    list(JOIN qzp_linhas_def "\n" qzp_linhas_def)
    file(CONFIGURE OUTPUT ${QZP_DEF} CONTENT
        "; The export table of the 64-bit DLL, pinned: names and ordinals, the names\n; plain, as 64-bit Windows decorates none. The import libraries are made\n; from this same file.\n${qzp_linhas_def}\n")
else()
    set(QZP_DEF ${PROJECT_SOURCE_DIR}/module/QZPravelo01.def)
endif()

# The runner of the build's Windows programs, the tests' emulator.
set(QZP_WINE ${PROJECT_BINARY_DIR}/wine.sh)
set(QZP_PREFIXO_WINE ${PROJECT_BINARY_DIR}/wineprefix)
configure_file(cmake/wine.sh.in ${QZP_WINE} @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE
    OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_library(QZPravelo01 SHARED
    QZPravelo01.cpp
    module/QZPravelo01.rc
    ${QZP_DEF})
# Its import library is the one made below from the .def, in lib/.
set_target_properties(QZPravelo01 PROPERTIES PREFIX "" OUTPUT_NAME QZPravelo01
    ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
# It imports only KERNEL32.dll and msvcrt.dll. --kill-at exports the
# .def's decorated names undecorated; -s strips it.
target_link_options(QZPravelo01 PRIVATE -s -Wl,--kill-at)
# No MinGW start files: DllMain is the entry point itself. The library has
# no constructor, destructor, thread-local datum or exit handler for them
# to run (its state is all constinit), and without them the DLL sheds
# their code, their imports and four sections. ld (2.40) crashes when a
# call the link-time optimizer writes on its own, to memcpy, memset or
# strlen, is the first to ask for that function, which the start files
# did before: -u asks first.
set(qzp_entrada DllMain)
set(qzp_chamadas_do_compilador memcpy memset strlen)
if(QZP_32_BITS)
    set(qzp_entrada _DllMain@12)
    list(TRANSFORM qzp_chamadas_do_compilador PREPEND _)
endif()
list(TRANSFORM qzp_chamadas_do_compilador PREPEND -Wl,-u,)
set(qzp_sem_inicio -nostartfiles -Wl,-e,${qzp_entrada} ${qzp_chamadas_do_compilador})
target_link_options(QZPravelo01 PRIVATE ${qzp_sem_inicio})
# Hardening, said explicitly rather than left to the linker's defaults:
# the loader may place the DLL anywhere (it keeps its relocations) and
# runs no data as code.
target_link_options(QZPravelo01 PRIVATE -Wl,--dynamicbase -Wl,--nxcompat)
# Reproducible: the same sources give the same bytes in any folder. No
# link time in the headers; a fixed preferred base, since ld's automatic
# one hashes the output's name as given on its command line; no build
# path in what the compiler writes (qzp_codigo).
target_link_options(QZPravelo01 PRIVATE -Wl,--no-insert-timestamp -Wl,--image-base,0x6CAC0000)
target_link_libraries(QZPravelo01 PRIVATE qzp_alocador qzp_nucleo qzp_codigo)
# Small and quick: the exports are optimized with the code they call
# (link-time optimization), and the linker drops what none of them
# reaches. The sections (qzp_codigo) are asked for again at the link,
# where the link-time optimizer writes the code.
set_property(TARGET qzp_nucleo qzp_alocador QZPravelo01 PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
# Hosts built by other compilers keep the stack only 4-byte aligned:
# MinGW's 32-bit code assumes no more on entry (-mstackrealign is its
# default), and with these flags none for its own calls either, so that
# only the functions that keep 16-byte slots on the stack realign it, and
# the exports do not. Given to the link alone, where the link-time
# optimizer writes all the code (the objects hold none); clang-tidy, which
# reads the compile lines, knows neither flag.
set(qzp_pilha)
if(QZP_32_BITS)
    set(qzp_pilha -mincoming-stack-boundary=2 -mpreferred-stack-boundary=2)
endif()
target_link_options(QZPravelo01 PRIVATE ${qzp_secoes} ${qzp_pilha} -Wl,--gc-sections)

# The import library, made from the decorated .def: it serves hosts that
# declare the exports __stdcall (and so look for _DLL_...@8), and binds
# them by the undecorated names. What ld writes with --out-implib holds
# only the undecorated symbols; this command, run after the link, writes
# over it, so that the target's import file is this one: a host in this
# build links the target QZPravelo01 as any host links the package.
# dlltool names the archive's members and symbols after the output path
# it is given: from inside lib/, that is the bare file name, the same in
# every build folder.
set(QZP_IMPORTACAO ${PROJECT_BINARY_DIR}/lib/libQZPravelo01.dll.a)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
add_custom_command(TARGET QZPravelo01 POST_BUILD
    COMMAND ${CMAKE_DLLTOOL} -k -d ${QZP_DEF} -D QZPravelo01.dll -l libQZPravelo01.dll.a
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/lib
    COMMENT "Import library for MinGW")
target_include_directories(QZPravelo01 INTERFACE ${PROJECT_SOURCE_DIR}/include ${QZP_GERADO})
# The package's name for it, for hosts built in the same tree.
add_library(QZPravelo01::QZPravelo01 ALIAS QZPravelo01)

# The same for MSVC-style linkers (link, lld-link), which reject GNU
# dlltool's members: an import library in their format, from the same .def.
include(cmake/Llvm.cmake)
qzp_programa_llvm(QZP_LLVM_DLLTOOL llvm-dlltool REQUIRED)
set(QZP_IMPORTACAO_MSVC ${PROJECT_BINARY_DIR}/lib/QZPravelo01.lib)
add_custom_command(OUTPUT ${QZP_IMPORTACAO_MSVC}
    COMMAND ${QZP_LLVM_DLLTOOL} -m ${QZP_MAQUINA_LLVM} -k -d ${QZP_DEF} -D QZPravelo01.dll
        -l ${QZP_IMPORTACAO_MSVC}
    DEPENDS ${QZP_DEF}
    COMMENT "Import library for MSVC-style linkers")
add_custom_target(qzp_importacao_msvc ALL DEPENDS ${QZP_IMPORTACAO_MSVC})

add_subdirectory(pravelo)
qzp_estilo(QZPravelo01 pravelo)
include(cmake/Instalacao.cmake)
