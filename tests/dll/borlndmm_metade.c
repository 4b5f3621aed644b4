/* A C99 program that imports a borlndmm.dll exporting SysGetMem and not
 * SysFreeMem (the tests' stand-in built with SUBSTITUTO_SEM_LIBERA): no
 * shared memory manager a text can live in, so its texts stay on the
 * process heap, the DLL's as the helpers'. Prints each failed check and "N
 * passed, M failed"; exits 1 when any failed. */
#include "QZPravelo01.h"
#include "substituto.h"
#include "tests/confere.h"
#include "tests/linha_de_versao.h"

#include <windows.h>

static int NoHeap(QZP_Texto texto)
{
    return texto != NULL && HeapValidate(GetProcessHeap(), 0, QZP_CabecalhoDoTexto(texto));
}

int main(void)
{
    static const QZP_Unidade um[] = {'1', '.', '9'};
    const int32_t pedidos = SubstitutoPedidos();
    HMODULE dll;
    QZP_PFN_VersaoPravelo01 versao;
    QZP_Texto texto;
    Confere(GetModuleHandleW(L"borlndmm.dll") != NULL, "the stand-in is loaded");
    dll = LoadLibraryW(L"QZPravelo01.dll");
    Confere(dll != NULL, "the DLL loaded");
    if (dll == NULL)
        return Resumo();
    versao = (QZP_PFN_VersaoPravelo01)(void (*)(void))GetProcAddress(dll, "DLL_VersaoPravelo01");

    texto = QZP_CriaTexto(um, 3);
    Confere(NoHeap(texto), "the helpers' text is the process heap's");
    versao(&texto);
    Confere(NoHeap(texto), "the DLL's text is the process heap's");
    Confere(QZP_ComprimentoTexto(texto) ==
                (int32_t)(sizeof(QZP_TESTE_PREFIXO QZP_TESTE_VERSAO QZP_TESTE_SUFIXO_LATIN1) - 1),
            "the version line");
    QZP_LiberaTexto(&texto);
    Confere(SubstitutoPedidos() == pedidos, "nothing asked of the stand-in");
    FreeLibrary(dll);
    return Resumo();
}
