/* A host that loads QZPravelo01.dll at run time, with LoadLibrary and
 * GetProcAddress, and links no import library: the header's QZP_PFN_* types
 * are the exports' own. It prints the library's version line and whether the
 * database version 1.9 sorts before the reference 2.0. */
#include "QZPravelo01.h"

#include <stdio.h>

/* A text as UTF-8, then a line end. */
static void Escreve(QZP_Texto texto)
{
    char utf8[256];
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, (const wchar_t *)QZP_UnidadesTexto(texto),
                            QZP_ComprimentoTexto(texto), utf8, (int)sizeof utf8, NULL, NULL);
    fwrite(utf8, 1, (size_t)bytes, stdout);
    fputs("\n", stdout);
}

int main(void)
{
    static const QZP_Unidade dois[] = {'2', '.', '0'}, um[] = {'1', '.', '9'};
    QZP_PFN_VersaoBancoEhMenor VersaoBancoEhMenor;
    QZP_PFN_VersaoPravelo01 VersaoPravelo01;
    QZP_PFN_InicializaPravelo01 InicializaPravelo01;
    QZP_PFN_FinalizaPravelo01 FinalizaPravelo01;
    QZP_Texto referencia, banco, versao = NULL;
    int menor;
    HMODULE dll = LoadLibraryW(L"QZPravelo01.dll");
    if (!dll) {
        fprintf(stderr, "QZPravelo01.dll: error %lu\n", GetLastError());
        return 1;
    }
    /* GetProcAddress gives a FARPROC; to the export's type through
     * void (*)(void), which converts to any function type without a warning. */
    VersaoBancoEhMenor =
        (QZP_PFN_VersaoBancoEhMenor)(void (*)(void))GetProcAddress(dll, "DLL_VersaoBancoEhMenor");
    VersaoPravelo01 =
        (QZP_PFN_VersaoPravelo01)(void (*)(void))GetProcAddress(dll, "DLL_VersaoPravelo01");
    InicializaPravelo01 =
        (QZP_PFN_InicializaPravelo01)(void (*)(void))GetProcAddress(dll, "DLL_InicializaPravelo01");
    FinalizaPravelo01 =
        (QZP_PFN_FinalizaPravelo01)(void (*)(void))GetProcAddress(dll, "DLL_FinalizaPravelo01");
    if (!VersaoBancoEhMenor || !VersaoPravelo01 || !InicializaPravelo01 || !FinalizaPravelo01) {
        fputs("QZPravelo01.dll lacks an export\n", stderr);
        return 1;
    }

    referencia = QZP_CriaTexto(dois, 3);
    banco = QZP_CriaTexto(um, 3);
    InicializaPravelo01();
    VersaoPravelo01(&versao);
    menor = VersaoBancoEhMenor(referencia, banco);
    FinalizaPravelo01();
    /* The texts are blocks of the process heap: the result outlives the DLL. */
    FreeLibrary(dll);

    Escreve(versao);
    printf("2.0 > 1.9: %s\n", menor ? "sim" : "nao");
    QZP_LiberaTexto(&versao);
    QZP_LiberaTexto(&referencia);
    QZP_LiberaTexto(&banco);
    return 0;
}
