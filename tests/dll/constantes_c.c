/* Constants made by QZP_TEXTO_CONSTANTE in C, for auxiliares_teste.cpp to
 * read their records: the C form of the macro is another expansion than the
 * C++ one. */
#include "QZPravelo01.h"

QZP_TEXTO_CONSTANTE(ConstanteCurtaC, L"2.0");
QZP_TEXTO_CONSTANTE(ConstanteComAcentoC, L"M\u00EDnimo");

QZP_Texto QZPT_ConstanteCurtaC(void);
QZP_Texto QZPT_ConstanteComAcentoC(void);

QZP_Texto QZPT_ConstanteCurtaC(void)
{
    return ConstanteCurtaC;
}

QZP_Texto QZPT_ConstanteComAcentoC(void)
{
    return ConstanteComAcentoC;
}
