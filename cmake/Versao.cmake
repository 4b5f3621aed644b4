# The version for the resource, the version line and the hosts, from
# project()'s: the C header's macros, the Pascal unit's constants and the
# Lazarus package's version, written into QZP_GERADO and installed beside
# them. Four numbers, each a byte of the one comparable number,
# QZP_VERSAO_NUMERO (eight hexadecimal digits).
set(QZP_VERSAO_NUMERO "")
foreach(qzp_campo IN ITEMS MAJOR MINOR PATCH TWEAK)
    set(qzp_valor "${PROJECT_VERSION_${qzp_campo}}")
    if(NOT qzp_valor MATCHES "^(0|[1-9][0-9]*)$" OR qzp_valor GREATER 255)
        message(FATAL_ERROR "The version ${PROJECT_VERSION} needs four numbers, each 0 to 255")
    endif()
    math(EXPR qzp_valor "${qzp_valor} + 256" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING ${qzp_valor} 3 2 qzp_valor)
    string(TOUPPER ${qzp_valor} qzp_valor)
    string(APPEND QZP_VERSAO_NUMERO ${qzp_valor})
endforeach()
set(QZP_GERADO ${PROJECT_BINARY_DIR}/gerado)
configure_file(include/QZPravelo01Versao.h.in ${QZP_GERADO}/QZPravelo01Versao.h @ONLY)
configure_file(include/QZPravelo01Versao.inc.in ${QZP_GERADO}/QZPravelo01Versao.inc @ONLY)
configure_file(include/QZPravelo01Pacote.lpk.in ${QZP_GERADO}/QZPravelo01Pacote.lpk @ONLY)
