/* The version line the tests expect: spelled here, not taken from the
 * library's constants, so that a typo in those still fails. Only the number
 * comes from the build's one version: hosts built outside the tree are given
 * it as QZP_TESTE_VERSAO, apart from the package's header, which they check.
 * C and C++. */
#ifndef QZP_TESTE_LINHA_DE_VERSAO_H
#define QZP_TESTE_LINHA_DE_VERSAO_H

#ifndef QZP_TESTE_VERSAO
#include "QZPravelo01Versao.h"
#define QZP_TESTE_VERSAO QZPRAVELO01_VERSAO_TEXTO
#endif

/* UTF-16, UTF-8 and Latin-1 spellings of the same two pieces. */
#define QZP_TESTE_PREFIXO_UTF16 u"DLL "
#define QZP_TESTE_SUFIXO_UTF16 u" - Banco M\u00EDnimo - "
#define QZP_TESTE_PREFIXO "DLL "
#define QZP_TESTE_SUFIXO_UTF8 " - Banco M\xC3\xADnimo - "
#define QZP_TESTE_SUFIXO_LATIN1 " - Banco M\xEDnimo - "

#define QZP_TESTE_LINHA_UTF16 QZP_TESTE_PREFIXO_UTF16 QZP_TESTE_VERSAO QZP_TESTE_SUFIXO_UTF16
#define QZP_TESTE_LINHA_UTF8 QZP_TESTE_PREFIXO QZP_TESTE_VERSAO QZP_TESTE_SUFIXO_UTF8

#ifdef __cplusplus
#include <string>

namespace qzp::teste {
// The line as the C++ tests compare it.
inline const std::u16string LinhaDeVersao = QZP_TESTE_LINHA_UTF16;
} // namespace qzp::teste
#endif

#endif
