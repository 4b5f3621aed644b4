/* Bare characters where the exports take texts: a text needs its record in
 * front, and the header's QZP_Texto accepts no character pointer, so these
 * must not compile (C with -Werror, C++ as it stands). FORMA picks the call:
 *   0  QZP_TEXTO_CONSTANTE texts: compiles cleanly
 *   1  wide literals, L"2.0"
 *   2  arrays of code units, const uint16_t * */
#include "QZPravelo01.h"

#ifdef __cplusplus
#define TEXTO(literal) u##literal
#else
#define TEXTO(literal) L##literal
#endif

int32_t Compara(void);

int32_t Compara(void)
{
#if FORMA == 0
    QZP_TEXTO_CONSTANTE(referencia, TEXTO("2.0"));
    QZP_TEXTO_CONSTANTE(banco, TEXTO("1.9"));
    return DLL_VersaoBancoEhMenor(referencia, banco);
#elif FORMA == 1
    return DLL_VersaoBancoEhMenor(L"2.0", L"1.9");
#else
    static const uint16_t referencia[] = {'2', '.', '0', 0};
    static const uint16_t banco[] = {'1', '.', '9', 0};
    return DLL_VersaoBancoEhMenor(referencia, banco);
#endif
}
