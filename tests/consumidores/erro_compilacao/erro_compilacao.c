/* Mistakes a host makes with the package's headers, each of which must stop
 * the compile with its own diagnostic, beside the right way, which must
 * compile cleanly. This file is the table of those forms: each opens with its
 * own "defined(FORMA_NOME)" line and a comment on what it holds, and is chosen
 * by -DFORMA_NOME. The tests take the forms' names from those lines
 * (tests/consumidores/familias/erro_compilacao.cmake), so a form is named here
 * alone. With COM_HPP the C++ header is included in place of the C one. */
#if defined(COM_HPP)
#include "QZPravelo01.hpp"
#else
#include "QZPravelo01.h"
#endif

#if defined(FORMA_CERTA)
/* The right way: constants at file and block scope, the helpers, the result
 * variable by its address. */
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
#elif defined(FORMA_WCHAR_T)
/* Wide literals for texts, L"2.0". */
int32_t Compara(void);

int32_t Compara(void)
{
    return DLL_VersaoBancoEhMenor(L"2.0", L"1.9");
}
#elif defined(FORMA_UINT16_T)
/* Arrays of code units for texts, const uint16_t *. */
int32_t Compara(void);

int32_t Compara(void)
{
    static const uint16_t referencia[] = {'2', '.', '0', 0};
    static const uint16_t banco[] = {'1', '.', '9', 0};
    return DLL_VersaoBancoEhMenor(referencia, banco);
}
#elif defined(FORMA_SEM_ENDERECO)
/* The result variable without its &. */
void Versao(void);

void Versao(void)
{
    QZP_Texto versao = NULL;
    DLL_VersaoPravelo01(versao);
}
#elif defined(FORMA_NULO)
/* NULL for the result variable. */
void Versao(void);

void Versao(void)
{
    DLL_VersaoPravelo01(NULL);
}
#elif defined(FORMA_VAZIO_NO_ARQUIVO)
/* A constant of the empty literal, at file scope. */
QZP_TEXTO_CONSTANTE(Vazio, L"");

int32_t Compara(void);

int32_t Compara(void)
{
    return DLL_VersaoBancoEhMenor(Vazio, NULL);
}
#elif defined(FORMA_VAZIO_NA_FUNCAO)
/* The same in a function. */
int32_t Compara(void);

int32_t Compara(void)
{
    QZP_TEXTO_CONSTANTE(vazio, L"");
    return DLL_VersaoBancoEhMenor(vazio, NULL);
}
#elif defined(FORMA_SO_CABECALHO)
/* Nothing but the header. */
#elif defined(FORMA_NULO_PELO_TIPO)
/* NULL for the result variable, through the export's pointer type. */
void Versao(QZP_PFN_VersaoPravelo01 versao);

void Versao(QZP_PFN_VersaoPravelo01 versao)
{
    versao(NULL);
}
#elif defined(FORMA_VISTA_TEMPORARIA)
/* (C++) A view of a temporary std::u16string. */
void Vista();

void Vista()
{
    const QZPravelo01::Vista vista = std::u16string(u"2.0");
    static_cast<void>(vista);
}
#elif defined(FORMA_LIBERA_CONSTANTE)
/* A constant released as a counted text would be. */
void Libera(void);

void Libera(void)
{
    QZP_TEXTO_CONSTANTE(referencia, L"2.0");
    QZP_LiberaTexto(&referencia);
}
#else
#error "erro_compilacao.c: no FORMA_NOME of this file was defined"
#endif
