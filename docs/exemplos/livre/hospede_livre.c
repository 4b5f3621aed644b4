/* A host of QZPravelo01.dll with no C runtime and no Windows headers, the way
 * a host written in a language without C headers sees the library: it
 * declares the few KERNEL32 functions it calls, and makes and releases its
 * texts itself, each one block of the process heap with the text record
 * before the units (ABI.md, "Making a text without the header"). It prints
 * the library's version line and whether the database version 1.9 sorts
 * before the reference 2.0. */
#define QZPRAVELO01_SEM_AUXILIARES /* the declarations only: no <windows.h> */
#include "QZPravelo01.h"

typedef void *Manipulador;
#define SAIDA_PADRAO ((uint32_t)-11) /* STD_OUTPUT_HANDLE */

__declspec(dllimport) Manipulador __stdcall GetProcessHeap(void);
__declspec(dllimport) void *__stdcall HeapAlloc(Manipulador heap, uint32_t opcoes, size_t bytes);
__declspec(dllimport) int __stdcall HeapFree(Manipulador heap, uint32_t opcoes, void *bloco);
__declspec(dllimport) Manipulador __stdcall GetStdHandle(uint32_t qual);
__declspec(dllimport) int __stdcall WriteFile(Manipulador arquivo, const void *dados,
                                              uint32_t bytes, uint32_t *escritos, void *sobreposto);
__declspec(dllimport) __declspec(noreturn) void __stdcall ExitProcess(uint32_t status);

static QZP_CabecalhoTexto *Cabecalho(QZP_Texto texto)
{
    return (QZP_CabecalhoTexto *)(void *)texto - 1;
}

/* A new text with one reference, from Latin-1 characters. The block: the
 * record (on 64-bit four zero bytes first; then code page 1200, element size
 * 2, count, length), the units, one zero unit; 12 + 2 * (length + 1) bytes
 * on 32-bit, 16 + 2 * (length + 1) on 64-bit. The empty text is NULL. */
QZP_Texto CriaTexto(const char *latin1)
{
    int32_t comprimento = 0;
    int32_t i;
    QZP_CabecalhoTexto *cabecalho;
    QZP_Unidade *unidades;
    while (latin1[comprimento])
        ++comprimento;
    if (comprimento == 0)
        return NULL;
    cabecalho = HeapAlloc(GetProcessHeap(), 0,
                          sizeof *cabecalho + ((size_t)comprimento + 1) * sizeof(QZP_Unidade));
    if (!cabecalho)
        return NULL;
#if UINTPTR_MAX > 0xFFFFFFFFu
    cabecalho->Preenchimento = 0;
#endif
    cabecalho->PaginaDeCodigo = 1200;
    cabecalho->TamanhoDoElemento = 2;
    cabecalho->Contagem = 1;
    cabecalho->Comprimento = comprimento;
    unidades = (QZP_Unidade *)(void *)(cabecalho + 1);
    for (i = 0; i < comprimento; ++i)
        unidades[i] = (unsigned char)latin1[i];
    unidades[comprimento] = 0;
    return (QZP_Texto)(void *)unidades;
}

/* One more reference. The count changes atomically, with the compiler's own
 * operation: a constant (count -1) is never counted. */
QZP_Texto ReferenciaTexto(QZP_Texto texto)
{
    if (texto && Cabecalho(texto)->Contagem != QZP_CONTAGEM_CONSTANTE)
        __atomic_add_fetch(&Cabecalho(texto)->Contagem, 1, __ATOMIC_RELAXED);
    return texto;
}

/* Gives back the variable's reference and empties it. The last reference
 * frees the block, whichever side made it: the DLL's results too. */
void LiberaTexto(QZP_Texto *variavel)
{
    QZP_Texto texto = *variavel;
    *variavel = NULL;
    if (texto && Cabecalho(texto)->Contagem != QZP_CONTAGEM_CONSTANTE &&
        __atomic_sub_fetch(&Cabecalho(texto)->Contagem, 1, __ATOMIC_ACQ_REL) == 0)
        HeapFree(GetProcessHeap(), 0, Cabecalho(texto));
}

void Escreve(const char *bytes)
{
    uint32_t quantos = 0;
    uint32_t escritos = 0;
    while (bytes[quantos])
        ++quantos;
    WriteFile(GetStdHandle(SAIDA_PADRAO), bytes, quantos, &escritos, NULL);
}

/* A text, as UTF-8 by the header's helper, which needs no C library: cut to
 * the buffer if longer, and a line end. */
static void EscreveTexto(QZP_Texto texto)
{
    char utf8[256];
    QZP_TextoParaUtf8(utf8, sizeof utf8, texto);
    Escreve(utf8);
    Escreve("\n");
}

/* The program's entry: there is no main without a C runtime. */
void __stdcall Entrada(void)
{
    QZP_Texto referencia = CriaTexto("2.0");
    QZP_Texto banco = CriaTexto("1.9");
    QZP_Texto versao = NULL;
    if (!referencia || !banco)
        ExitProcess(1);

    DLL_InicializaPravelo01();
    DLL_VersaoPravelo01(&versao); /* a text of the DLL's, released below as any other */
    EscreveTexto(versao);
    Escreve(DLL_VersaoBancoEhMenor(referencia, banco) ? "2.0 > 1.9: sim\n" : "2.0 > 1.9: nao\n");
    DLL_FinalizaPravelo01();

    LiberaTexto(&versao);
    LiberaTexto(&referencia);
    LiberaTexto(&banco);
    ExitProcess(0);
}
