/* Mistakes a host makes with the package's headers, each of which must stop
 * the compile with its own diagnostic, beside the right way, which must
 * compile cleanly. FORMA picks the case:
 *   0  the right way: constants at file and block scope, the helpers, the
 *      result variable by its address
 *   1  wide literals for texts, L"2.0"
 *   2  arrays of code units for texts, const uint16_t *
 *   3  the result variable without its &
 *   4  NULL for the result variable
 *   5  a constant of the empty literal, at file scope
 *   6  the same in a function
 *   7  nothing but the header
 *   8  NULL for the result variable, through the export's pointer type
 *   9  (C++) a view of a temporary std::u16string
 *  10  a constant released as a counted text would be
 * With COM_HPP the C++ header is included in place of the C one. */
#if defined(COM_HPP)
#include "QZPravelo01.hpp"
#else
#include "QZPravelo01.h"
#endif

#if FORMA == 0
QZP_TEXTO_CONSTANTE(Referencia, L"2.0");

int32_t Compara(void);

int32_t Compara(void)
{
    static const QZP_Unidade unidades[] = {'1', '.', '9'};
    QZP_TEXTO_CONSTANTE(banco, L"1.9");
    QZP_Texto contado = QZP_CriaTexto(unidades, 3);
    QZP_Texto versao = NULL;
    int32_t menor;
    DLL_VersaoPravelo01(&versao);
    menor = DLL_VersaoBancoEhMenor(Referencia, banco) + DLL_VersaoBancoEhMenor(versao, contado);
    QZP_LiberaTexto(&contado);
    QZP_LiberaTexto(&versao);
    return menor;
}
#elif FORMA == 1
int32_t Compara(void);

int32_t Compara(void)
{
    return DLL_VersaoBancoEhMenor(L"2.0", L"1.9");
}
#elif FORMA == 2
int32_t Compara(void);

int32_t Compara(void)
{
    static const uint16_t referencia[] = {'2', '.', '0', 0};
    static const uint16_t banco[] = {'1', '.', '9', 0};
    return DLL_VersaoBancoEhMenor(referencia, banco);
}
#elif FORMA == 3
void Versao(void);

void Versao(void)
{
    QZP_Texto versao = NULL;
    DLL_VersaoPravelo01(versao);
}
#elif FORMA == 4
void Versao(void);

void Versao(void)
{
    DLL_VersaoPravelo01(NULL);
}
#elif FORMA == 5
QZP_TEXTO_CONSTANTE(Vazio, L"");

int32_t Compara(void);

int32_t Compara(void)
{
    return DLL_VersaoBancoEhMenor(Vazio, NULL);
}
#elif FORMA == 6
int32_t Compara(void);

int32_t Compara(void)
{
    QZP_TEXTO_CONSTANTE(vazio, L"");
    return DLL_VersaoBancoEhMenor(vazio, NULL);
}
#elif FORMA == 8
void Versao(QZP_PFN_VersaoPravelo01 versao);

void Versao(QZP_PFN_VersaoPravelo01 versao)
{
    versao(NULL);
}
#elif FORMA == 9
void Vista();

void Vista()
{
    const QZPravelo01::Vista vista = std::u16string(u"2.0");
    static_cast<void>(vista);
}
#elif FORMA == 10
void Libera(void);

void Libera(void)
{
    QZP_TEXTO_CONSTANTE(referencia, L"2.0");
    QZP_LiberaTexto(&referencia);
}
#endif
