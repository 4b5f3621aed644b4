/* A host of QZPravelo01.dll in plain C: prints the library's version line and
 * whether the database version 1.9 sorts before the reference 2.0. */
#include "QZPravelo01.h"

#include <stdio.h>

/* Writes a text as UTF-8 and a line end. */
static void Escreve(QZP_Texto texto)
{
    char utf8[256];
    int bytes =
        WideCharToMultiByte(CP_UTF8, 0, (const wchar_t *)QZP_UnidadesTexto(texto),
                            QZP_ComprimentoTexto(texto), utf8, (int)sizeof utf8, NULL, NULL);
    fwrite(utf8, 1, (size_t)bytes, stdout);
    fputs("\n", stdout);
}

int main(void)
{
    /* The reference a constant of the host's own, the database version a
     * counted text, as one read from a database would be. */
    QZP_TEXTO_CONSTANTE(referencia, L"2.0");
    static const QZP_Unidade um[] = {'1', '.', '9'};
    QZP_Texto versao = NULL;
    QZP_Texto banco = QZP_CriaTexto(um, 3);
    int menor;
    if (!banco)
        return 1;

    DLL_InicializaPravelo01();
    DLL_VersaoPravelo01(&versao);
    Escreve(versao);
    menor = DLL_VersaoBancoEhMenor(referencia, banco);
    printf("2.0 > 1.9: %s\n", menor ? "sim" : "nao");
    DLL_FinalizaPravelo01();

    QZP_LiberaTexto(&versao);
    QZP_LiberaTexto(&banco);
    return 0;
}
