# The install tree, the CMake package and the zip:
#   cmake --install build/win32 --prefix DIR
#   cd build/win32 && cpack -G ZIP
# Only what a host needs: the DLL, the command-line host, the headers with
# the version header the build writes, the Pascal unit with its version
# constants (and for Free Pascal, 32-bit, the memory unit with the file it
# includes, and the Lazarus package), both import libraries, the .def they
# are made from, the CMake package and the pkg-config file, the docs with the
# examples (the basic one with Meson's cross file and CMake's toolchain
# file), the changelog, and the licences.
include(CMakePackageConfigHelpers)

# The DLL's import library, as the target knows it, is the one made from the
# .def (it writes over ld's); the MSVC-style one and the .def go beside it.
install(TARGETS QZPravelo01 pravelo RUNTIME DESTINATION bin ARCHIVE DESTINATION lib)
install(FILES include/QZPravelo01.h include/QZPravelo01Interno.h include/QZPravelo01.hpp
    ${QZP_GERADO}/QZPravelo01Versao.h DESTINATION include)
# The Pascal unit and the version constants it includes, for the platform's
# programs of either bitness; the memory unit and the Lazarus package only
# where Free Pascal's UnicodeString is the DLL's texts' record, 32-bit.
install(FILES include/QZPravelo01.pas ${QZP_GERADO}/QZPravelo01Versao.inc DESTINATION include)
if(QZP_PASCAL)
    install(FILES include/QZPravelo01Memoria.pas include/QZPravelo01Importacao.inc
        ${QZP_GERADO}/QZPravelo01Pacote.lpk DESTINATION include)
endif()
install(FILES ${QZP_IMPORTACAO_MSVC} ${QZP_DEF} DESTINATION lib)

set(QZP_DESTINO_PACOTE lib/cmake/QZPravelo01)
configure_package_config_file(cmake/QZPravelo01Config.cmake.in
    ${PROJECT_BINARY_DIR}/pacote/QZPravelo01Config.cmake
    INSTALL_DESTINATION ${QZP_DESTINO_PACOTE})
# SameMajorVersion; and a 64-bit consumer is told that the 32-bit package does
# not suit it, and the other way round.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/pacote/QZPravelo01ConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/pacote/QZPravelo01Config.cmake
    ${PROJECT_BINARY_DIR}/pacote/QZPravelo01ConfigVersion.cmake
    DESTINATION ${QZP_DESTINO_PACOTE})
# The same for pkg-config, and so for Meson's dependency(): the include
# folder and the MinGW import library, found from the .pc file's own folder.
configure_file(cmake/QZPravelo01.pc.in ${PROJECT_BINARY_DIR}/pacote/QZPravelo01.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pacote/QZPravelo01.pc DESTINATION lib/pkgconfig)

# The user docs, written once for both zips: the commands' target (its
# triplet, its Meson cross file and CMake toolchain file), the zip's name and
# the machine are filled in here, for this build's zip. Only these names are
# placeholders, @QZP_ALVO@ and the like: the docs' other @ signs
# (DLL_VersaoPravelo01@4, @Borlndmm@SysGetMem$qqri) stay as written.
set(qzp_marcadores QZP_ALVO QZP_PLATAFORMA QZP_MAQUINA_LLVM)
foreach(qzp_documento IN ITEMS README.md ABI.md)
    set(qzp_original ${PROJECT_SOURCE_DIR}/docs/${qzp_documento})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qzp_original})
    file(READ ${qzp_original} qzp_texto)
    foreach(qzp_marcador IN LISTS qzp_marcadores)
        string(REPLACE "@${qzp_marcador}@" "${${qzp_marcador}}" qzp_texto "${qzp_texto}")
    endforeach()
    if(qzp_texto MATCHES "@QZP_[A-Za-z0-9_]+@")
        message(FATAL_ERROR "docs/${qzp_documento}: ${CMAKE_MATCH_0} is none of the docs' "
            "placeholders (${qzp_marcadores}), which cmake/Instalacao.cmake fills in")
    endif()
    file(WRITE ${PROJECT_BINARY_DIR}/pacote/doc/${qzp_documento} "${qzp_texto}")
    install(FILES ${PROJECT_BINARY_DIR}/pacote/doc/${qzp_documento}
        DESTINATION share/doc/QZPravelo01)
endforeach()
install(FILES CHANGELOG.md LICENSE THIRD_PARTY_NOTICES.txt DESTINATION share/doc/QZPravelo01)
# The examples as they stand, so that the docs' links to them hold in the
# package too; the Free Pascal ones need the memory unit and the Lazarus
# package, 32-bit only.
if(QZP_PASCAL)
    install(DIRECTORY docs/exemplos DESTINATION share/doc/QZPravelo01)
else()
    install(DIRECTORY docs/exemplos DESTINATION share/doc/QZPravelo01
        PATTERN pascal EXCLUDE PATTERN lazarus EXCLUDE)
endif()
# Beside the basic example, which is a Meson project too, Meson's cross file
# for this build's target, and CMake's toolchain file for it, which finds
# the package's folder from its own place.
set(QZP_DESTINO_CRUZADOS share/doc/QZPravelo01/exemplos/basico)
file(RELATIVE_PATH QZP_ATE_O_PACOTE /${QZP_DESTINO_CRUZADOS} /)
configure_file(cmake/meson-cruzado.ini.in ${PROJECT_BINARY_DIR}/pacote/${QZP_ALVO}.ini @ONLY)
configure_file(cmake/cmake-cruzado.cmake.in ${PROJECT_BINARY_DIR}/pacote/${QZP_ALVO}.cmake @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pacote/${QZP_ALVO}.ini
    ${PROJECT_BINARY_DIR}/pacote/${QZP_ALVO}.cmake DESTINATION ${QZP_DESTINO_CRUZADOS})

set(CPACK_PACKAGE_NAME QZPravelo01)
set(CPACK_PACKAGE_VENDOR QZPravelo01)
set(CPACK_PACKAGE_FILE_NAME QZPravelo01-${PROJECT_VERSION}-${QZP_PLATAFORMA})
set(CPACK_GENERATOR ZIP)
# The zip's times: fixed, so that it is reproducible.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/ZipReproduzivel.cmake)
set(CPACK_QZP_FONTES ${PROJECT_SOURCE_DIR})
include(CPack)
