/* A plug-in in C whose module imports borlndmm.dll (the tests' stand-in), as
 * a plug-in linked with the platform's shared memory manager does, in a
 * program that may not import it (hospede_plugin.c). Its texts, made and
 * freed through the header's helpers, and the DLL's results for it must all
 * be blocks of the stand-in: the DLL frees the helpers' texts and the
 * helpers the DLL's, the stand-in refuses nothing and ends each run with as
 * many blocks freed as made and its bytes in use back, and the DLL calls
 * neither HeapAlloc nor HeapFree while the plug-in runs. The checks of every
 * C host (verificacoes.c) run on the plug-in's texts. Its entry is
 * QZPT_Executa (plugin.h). */
#include "QZPravelo01.h"
#include "substituto.h"
#include "tests/consumidores/auxiliares.h"
#include "tests/consumidores/verificacoes.h"
#include "tests/importacoes.h"
#include "tests/plugins/plugin.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

/* The module's file name and the moment, leading every line it prints. */
static char Prefixo[MAX_PATH + 80];
#define QZPT_PREFIXO Prefixo
#include "tests/confere.h"

enum { Rodadas = 1000 };

/* ---- Output. */

/* verificacoes.c's lines, each led by the prefix. */
void HospedeEscreve(const char *texto)
{
    static int noInicio = 1;
    for (; *texto; ++texto) {
        if (noInicio)
            fputs(Prefixo, stdout);
        putchar(*texto);
        noInicio = *texto == '\n';
    }
}

/* ---- The DLL's HeapAlloc and HeapFree: its import slots, counted. */

static LONG AlocacoesDaDll, LiberacoesDaDll;
static ULONG_PTR *FendaAloca, *FendaLibera;
static ULONG_PTR AlocaOriginal, LiberaOriginal;

static LPVOID WINAPI HeapAllocContado(HANDLE heap, DWORD opcoes, SIZE_T bytes)
{
    InterlockedIncrement(&AlocacoesDaDll);
    return HeapAlloc(heap, opcoes, bytes);
}

static BOOL WINAPI HeapFreeContado(HANDLE heap, DWORD opcoes, LPVOID bloco)
{
    InterlockedIncrement(&LiberacoesDaDll);
    return HeapFree(heap, opcoes, bloco);
}

/* Puts `novo` in the slot and gives back what it held. */
static ULONG_PTR Troca(ULONG_PTR *fenda, ULONG_PTR novo)
{
    DWORD antes = 0;
    const ULONG_PTR velho = *fenda;
    VirtualProtect(fenda, sizeof *fenda, PAGE_READWRITE, &antes);
    *fenda = novo;
    VirtualProtect(fenda, sizeof *fenda, antes, &antes);
    return velho;
}

/* Points the DLL's two slots at the counters while the plug-in runs: the
 * plug-in may be unloaded before the DLL is. 0 when either is not found. */
static int ContaHeapDaDll(void)
{
    const HMODULE dll = GetModuleHandleW(L"QZPravelo01.dll");
    FendaAloca = dll ? QZPT_FendaImportada(dll, "kernel32.dll", "HeapAlloc") : NULL;
    FendaLibera = dll ? QZPT_FendaImportada(dll, "kernel32.dll", "HeapFree") : NULL;
    if (!FendaAloca || !FendaLibera)
        return 0;
    AlocaOriginal = Troca(FendaAloca, (ULONG_PTR)&HeapAllocContado);
    LiberaOriginal = Troca(FendaLibera, (ULONG_PTR)&HeapFreeContado);
    return 1;
}

static void DevolveHeapDaDll(void)
{
    Troca(FendaAloca, AlocaOriginal);
    Troca(FendaLibera, LiberaOriginal);
}

/* ---- The stand-in's counts and the DLL's heap calls. */

typedef struct {
    int32_t feitos, liberados, recusados;
    intptr_t bytes;
    LONG alocacoes, liberacoes;
} Contas;

static Contas Le(void)
{
    Contas contas;
    contas.feitos = SubstitutoFeitos();
    contas.liberados = SubstitutoLiberados();
    contas.recusados = SubstitutoRecusados();
    contas.bytes = SubstitutoBytesEmUso();
    contas.alocacoes = InterlockedCompareExchange(&AlocacoesDaDll, 0, 0);
    contas.liberacoes = InterlockedCompareExchange(&LiberacoesDaDll, 0, 0);
    return contas;
}

/* ---- The checks. */

/* A helper's text, the DLL's version line into it, the helpers freeing the
 * DLL's result: each a block of the stand-in, made or freed exactly when
 * the call should. */
static void DeCadaLado(const QZP_Unidade *linha)
{
    Contas antes = Le(), depois;
    QZP_Texto texto = HospedeCriaTexto("2.0");
    depois = Le();
    Confere(texto && depois.feitos == antes.feitos + 1 &&
                depois.bytes == antes.bytes + (intptr_t)(sizeof(QZP_CabecalhoTexto) +
                                                         (3 + 1) * sizeof(QZP_Unidade)),
            "QZP_CriaTexto made a block of the stand-in");

    antes = depois;
    DLL_VersaoPravelo01(&texto);
    depois = Le();
    Confere(QZPT_Igual(texto, linha),
            "DLL_VersaoPravelo01 into the helpers' text: the version line");
    Confere(depois.liberados == antes.liberados + 1 && depois.recusados == antes.recusados,
            "DLL_VersaoPravelo01 freed the helpers' text through the stand-in");
    Confere(depois.feitos == antes.feitos + 1,
            "DLL_VersaoPravelo01 made its result a block of the stand-in");

    antes = depois;
    QZP_LiberaTexto(&texto);
    depois = Le();
    Confere(depois.liberados == antes.liberados + 1 && depois.recusados == antes.recusados,
            "QZP_LiberaTexto freed the DLL's result through the stand-in");
}

/* The comparison and the version line over and over, on texts the helpers
 * make. */
static void MuitasRodadas(const QZP_Unidade *linha)
{
    int i, erradas = 0;
    char oque[80];
    for (i = 0; i < Rodadas; ++i) {
        QZP_Texto maior = HospedeCriaTexto("2.0.9");
        QZP_Texto menor = HospedeCriaTexto("2.0.10");
        if (!DLL_VersaoBancoEhMenor(maior, menor) || DLL_VersaoBancoEhMenor(menor, maior))
            ++erradas;
        DLL_VersaoPravelo01(&menor);
        if (!QZPT_Igual(menor, linha))
            ++erradas;
        QZP_LiberaTexto(&menor);
        QZP_LiberaTexto(&maior);
    }
    snprintf(oque, sizeof oque, "%d rounds: %d went wrong", Rodadas, erradas);
    Confere(erradas == 0, oque);
}

/* The module's own file name, without its folder. */
static const char *NomeDoModulo(void)
{
    static char nome[MAX_PATH];
    extern IMAGE_DOS_HEADER __ImageBase;
    const char *barra;
    const DWORD n = GetModuleFileNameA((HMODULE)&__ImageBase, nome, sizeof nome);
    if (n == 0 || n >= sizeof nome)
        return "the C plug-in";
    barra = strrchr(nome, '\\');
    return barra ? barra + 1 : nome;
}

__declspec(dllexport) int32_t __stdcall QZPT_Executa(const char *etapa, const QZP_Unidade *linha)
{
    Contas inicio, fim;
    char oque[200];
    Feitas = 0;
    Falhas = 0;
    snprintf(Prefixo, sizeof Prefixo, "%s, %s: ", NomeDoModulo(), etapa);
    if (!ContaHeapDaDll()) {
        Confere(0, "QZPravelo01.dll's import slots for KERNEL32.dll HeapAlloc and HeapFree");
        Resumo();
        return Falhas;
    }
    inicio = Le();
    DeCadaLado(linha);
    Confere(VerificaExportacoes() == 0, "the checks of every C host, on the helpers' texts");
    MuitasRodadas(linha);
    fim = Le();
    DevolveHeapDaDll();

    snprintf(oque, sizeof oque,
             "the stand-in made %ld blocks and freed %ld; bytes in use %ld before, %ld after",
             (long)(fim.feitos - inicio.feitos), (long)(fim.liberados - inicio.liberados),
             (long)inicio.bytes, (long)fim.bytes);
    Confere(fim.feitos - inicio.feitos == fim.liberados - inicio.liberados &&
                fim.bytes == inicio.bytes,
            oque);
    snprintf(oque, sizeof oque, "the stand-in refused %ld pointers",
             (long)(fim.recusados - inicio.recusados));
    Confere(fim.recusados == inicio.recusados, oque);
    snprintf(oque, sizeof oque, "the DLL called HeapAlloc %ld times and HeapFree %ld times",
             (long)(fim.alocacoes - inicio.alocacoes), (long)(fim.liberacoes - inicio.liberacoes));
    Confere(fim.alocacoes == inicio.alocacoes && fim.liberacoes == inicio.liberacoes, oque);
    printf(
        "%sthe stand-in: %ld blocks made, %ld freed, %ld pointers refused; the DLL: %ld HeapAlloc "
        "calls, %ld HeapFree calls\n",
        Prefixo, (long)(fim.feitos - inicio.feitos), (long)(fim.liberados - inicio.liberados),
        (long)(fim.recusados - inicio.recusados), (long)(fim.alocacoes - inicio.alocacoes),
        (long)(fim.liberacoes - inicio.liberacoes));
    Resumo();
    return Falhas;
}
