/* A host of QZPravelo01.dll with no C runtime and no Windows headers, as a
 * host written in a language without C headers sees the library: it declares
 * the few KERNEL32 functions it calls, and makes its texts itself, each one
 * block of the process heap with the text record before the units. Built
 * with clang for the MSVC target and linked by lld-link against
 * QZPravelo01.lib, with an entry of its own. */
#define QZPRAVELO01_SEM_AUXILIARES
#include "QZPravelo01.h"
#include "verificacoes.h"

#include <stddef.h>

typedef void *Manipulador;
#define SAIDA_PADRAO ((uint32_t)-11)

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

/* The record (on 64-bit four zero bytes, then code page 1200, element size 2,
 * count 1, length), the units, one zero unit: 12 + 2 * (length + 1) bytes on
 * 32-bit, 16 + 2 * (length + 1) on 64-bit. */
QZP_Texto HospedeCriaTexto(const char *latin1)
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

QZP_Texto HospedeReferenciaTexto(QZP_Texto texto)
{
    if (texto && Cabecalho(texto)->Contagem != QZP_CONTAGEM_CONSTANTE)
        __atomic_add_fetch(&Cabecalho(texto)->Contagem, 1, __ATOMIC_RELAXED);
    return texto;
}

/* The last reference frees the block, whichever side made it. */
void HospedeLiberaTexto(QZP_Texto *variavel)
{
    QZP_Texto texto = *variavel;
    *variavel = NULL;
    if (texto && Cabecalho(texto)->Contagem != QZP_CONTAGEM_CONSTANTE &&
        __atomic_sub_fetch(&Cabecalho(texto)->Contagem, 1, __ATOMIC_ACQ_REL) == 0)
        HeapFree(GetProcessHeap(), 0, Cabecalho(texto));
}

void HospedeEscreve(const char *texto)
{
    uint32_t bytes = 0;
    uint32_t escritos = 0;
    while (texto[bytes])
        ++bytes;
    WriteFile(GetStdHandle(SAIDA_PADRAO), texto, bytes, &escritos, NULL);
}

void __stdcall Entrada(void)
{
    ExitProcess(VerificaExportacoes() == 0 ? 0 : 1);
}
