/* A C99 host whose program imports borlndmm.dll (the tests' stand-in), as a
 * program built with ShareMem does: the header's C helpers and the DLL make
 * and free every text there, each side freeing what the other made, and the
 * stand-in refuses nothing. Prints each failed check and "N passed, M
 * failed"; exits 1 when any failed. */
#include "QZPravelo01.h"
#include "substituto.h"
#include "tests/confere.h"
#include "tests/linha_de_versao.h"

#include <stdio.h>
#include <string.h>

/* Whether the text's units are the Latin-1 bytes of `esperada`, one for one. */
static int Igual(QZP_Texto texto, const char *esperada)
{
    const size_t n = strlen(esperada);
    size_t i;
    if (texto == NULL || (size_t)QZP_ComprimentoTexto(texto) != n)
        return 0;
    for (i = 0; i < n; ++i)
        if (QZP_UnidadesTexto(texto)[i] != (unsigned char)esperada[i])
            return 0;
    return 1;
}

int main(void)
{
    static const char esperada[] = QZP_TESTE_PREFIXO QZP_TESTE_VERSAO QZP_TESTE_SUFIXO_LATIN1;
    static const QZP_Unidade dois[] = {'2', '.', '0', 0};
    static const QZP_Unidade um[] = {'1', '.', '9', 0};
    const int32_t feitos = SubstitutoFeitos();
    const int32_t liberados = SubstitutoLiberados();
    const intptr_t bytes = SubstitutoBytesEmUso();

    QZP_Texto referencia = QZP_CriaTexto(dois, 3);
    QZP_Texto banco = QZP_CriaTexto(um, 3);
    Confere(referencia != NULL && banco != NULL, "QZP_CriaTexto made the texts");
    Confere(SubstitutoFeitos() - feitos == 2, "QZP_CriaTexto: two blocks of the stand-in");
    Confere(DLL_VersaoBancoEhMenor(referencia, banco) && !DLL_VersaoBancoEhMenor(banco, referencia),
            "the comparison");
    Confere(SubstitutoFeitos() - feitos == 2, "the comparison allocates nothing");

    /* The DLL frees the helper's text it replaces, and the host the DLL's. */
    DLL_VersaoPravelo01(&referencia);
    Confere(Igual(referencia, esperada), "the version line");
    Confere(SubstitutoFeitos() - feitos == 3, "the version line: one block of the stand-in");
    Confere(SubstitutoLiberados() - liberados == 1, "the DLL freed the helper's text");
    QZP_LiberaTexto(&referencia);
    QZP_LiberaTexto(&banco);
    Confere(referencia == NULL && banco == NULL, "QZP_LiberaTexto empties the variables");
    Confere(SubstitutoLiberados() - liberados == 3, "the host freed the DLL's text and its own");

#if UINTPTR_MAX == 0xFFFFFFFFu
    /* A block past what SysGetMem's signed size says is out of memory, and
     * never asked for: 2^30 units are 2 GiB and more. */
    {
        const int32_t pedidos = SubstitutoPedidos();
        Confere(QZP_NovoTexto((size_t)1 << 30) == NULL, "a text past SysGetMem's size");
        Confere(SubstitutoPedidos() == pedidos, "a size past SysGetMem's never asked for");
    }
#endif
    Confere(SubstitutoRecusados() == 0, "the stand-in refused nothing");
    Confere(SubstitutoBytesEmUso() == bytes, "no byte kept");
    return Resumo();
}
