/* The stand-in borlndmm.dll on its own: its entries found by the names a
 * ShareMem program imports, blocks made, resized and freed with every count
 * following, every pointer of another allocator refused and left as it was,
 * the out-of-memory switches, and the counts from many threads at once.
 * Prints each failed check and "N passed, M failed"; exits 1 when any
 * failed. */
#include "../confere.h"
#include "substituto.h"

#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(__i386__)
#define QZP_REGISTRO __attribute__((regparm(3)))
#else
#define QZP_REGISTRO
#endif

typedef void *(QZP_REGISTRO *TipoObtem)(intptr_t tamanho);
typedef int32_t(QZP_REGISTRO *TipoLibera)(void *p);
typedef void *(QZP_REGISTRO *TipoRealoca)(void *p, intptr_t tamanho);
typedef int32_t(QZP_REGISTRO *TipoVazamento)(void *p);
typedef void *(QZP_REGISTRO *TipoEstado)(void *estado);
typedef int32_t(QZP_REGISTRO *TipoContagem)(void);

static TipoObtem Obtem, AlocaZerada;
static TipoLibera Libera;
static TipoRealoca Realoca;
static TipoVazamento Registra, Desregistra;
static TipoEstado Estado;
static TipoContagem ContaBlocos, ContaBytes;

static FARPROC Entrada(HMODULE modulo, const char *nome)
{
    FARPROC f = GetProcAddress(modulo, nome);
    char texto[128];
    snprintf(texto, sizeof texto, "exports %s", nome);
    Confere(f != NULL, texto);
    return f;
}

/* The counts at one moment. */
typedef struct {
    int32_t feitos, liberados, recusados;
    intptr_t bytes;
} Contas;

static Contas Agora(void)
{
    Contas c;
    c.feitos = SubstitutoFeitos();
    c.liberados = SubstitutoLiberados();
    c.recusados = SubstitutoRecusados();
    c.bytes = SubstitutoBytesEmUso();
    return c;
}

/* Whether the counts moved by exactly these amounts since antes. */
static int Moveram(Contas antes, int32_t feitos, int32_t liberados, int32_t recusados,
                   intptr_t bytes)
{
    const Contas depois = Agora();
    return depois.feitos - antes.feitos == feitos &&
           depois.liberados - antes.liberados == liberados &&
           depois.recusados - antes.recusados == recusados && depois.bytes - antes.bytes == bytes;
}

static int Preenchido(const unsigned char *p, size_t n, unsigned char valor)
{
    size_t i;
    for (i = 0; i < n; ++i)
        if (p[i] != valor)
            return 0;
    return 1;
}

static void Blocos(void)
{
    Contas antes = Agora();
    unsigned char *p = (unsigned char *)Obtem(100);
    unsigned char *z;
    Confere(p != NULL && Moveram(antes, 1, 0, 0, 100), "SysGetMem(100): one block of 100 bytes");
    memset(p, 7, 100);
    antes = Agora();
    p = (unsigned char *)Realoca(p, 1000000);
    Confere(p != NULL && Preenchido(p, 100, 7) && Moveram(antes, 0, 0, 0, 1000000 - 100),
            "SysReallocMem grows it to 1000000 bytes, keeping its bytes, neither made nor freed");
    antes = Agora();
    p = (unsigned char *)Realoca(p, 10);
    Confere(p != NULL && Preenchido(p, 10, 7) && Moveram(antes, 0, 0, 0, 10 - 1000000),
            "SysReallocMem shrinks it to 10 bytes");
    antes = Agora();
    z = (unsigned char *)AlocaZerada(4096);
    Confere(z != NULL && Preenchido(z, 4096, 0) && Moveram(antes, 1, 0, 0, 4096),
            "SysAllocMem(4096): zeros");
    Confere(ContaBlocos() == SubstitutoFeitos() - SubstitutoLiberados() &&
                ContaBytes() == (int32_t)SubstitutoBytesEmUso(),
            "GetAllocMemCount and GetAllocMemSize: the live blocks and their bytes");
    Confere(Registra(p) == 1 && Desregistra(p) == 1 && Registra(&antes) == 0 &&
                Desregistra(&antes) == 0,
            "the expected-leak entries: True for its own block, False for another pointer");
    antes = Agora();
    Confere(Libera(p) == 0 && Libera(z) == 0 && Moveram(antes, 0, 2, 0, -10 - 4096),
            "SysFreeMem of both: 0, two freed");
    antes = Agora();
    Confere(Libera(NULL) == 0 && Moveram(antes, 0, 0, 0, 0), "SysFreeMem(nil) frees nothing");
    p = (unsigned char *)Realoca(NULL, 16);
    Confere(p != NULL && Moveram(antes, 1, 0, 0, 16), "SysReallocMem(nil, 16) makes a block");
    Libera(p);
}

/* Sizes that make nothing; a resize to them leaves the block as it was. */
static void Tamanhos(void)
{
    static const intptr_t nenhum[] = {0, -1, INTPTR_MIN};
    unsigned char *p = (unsigned char *)Obtem(8);
    size_t i;
    memset(p, 3, 8);
    for (i = 0; i < sizeof nenhum / sizeof nenhum[0]; ++i) {
        const Contas antes = Agora();
        Confere(Obtem(nenhum[i]) == NULL && AlocaZerada(nenhum[i]) == NULL &&
                    Realoca(p, nenhum[i]) == NULL && Preenchido(p, 8, 3) &&
                    Moveram(antes, 0, 0, 0, 0),
                "a size of 0 or less: nil, nothing counted, the block kept");
    }
    Confere(Obtem(INTPTR_MAX) == NULL, "SysGetMem of the largest size: nil");
    Libera(p);
}

/* Pointers of other allocators, and of none: each freed and resized, each
 * refused and counted, its bytes untouched. */
static void Recusas(void)
{
    static unsigned char estatico[32];
    unsigned char pilha[32];
    HANDLE outro = HeapCreate(0, 0, 0);
    /* A block of another heap with this allocator's own header copied before
     * it: only the heap tells it apart. */
    unsigned char *proprio = (unsigned char *)Obtem(32);
    unsigned char *forjado = (unsigned char *)HeapAlloc(outro, 0, 64);
    unsigned char *liberado = (unsigned char *)Obtem(32);
    /* The header's size: two words before the block (substituto.c). */
    const size_t Cabecalho = 2 * sizeof(uintptr_t);
    struct {
        const char *nome;
        unsigned char *p;
        int legivel;
    } casos[] = {
        {"a process heap block", (unsigned char *)HeapAlloc(GetProcessHeap(), 0, 32), 1},
        {"a C library block", (unsigned char *)malloc(32), 1},
        {"a block of another heap, with a copy of its header", NULL, 1},
        {"a stack address", pilha, 1},
        {"a static address", estatico, 1},
        {"inside one of its blocks", proprio + 16, 1},
        {"a block it freed already", liberado, 0},
        {"an address of nothing", (unsigned char *)(uintptr_t)0x10, 0},
    };
    size_t i;
    memcpy(forjado + 32 - Cabecalho, proprio - Cabecalho, Cabecalho);
    casos[2].p = forjado + 32;
    Libera(liberado);
    for (i = 0; i < sizeof casos / sizeof casos[0]; ++i) {
        unsigned char *p = casos[i].p;
        char texto[160];
        Contas antes;
        if (casos[i].legivel)
            memset(p, 0x5A, 16);
        antes = Agora();
        snprintf(texto, sizeof texto, "%s: SysFreeMem returns nonzero, counted", casos[i].nome);
        Confere(Libera(p) != 0 && Moveram(antes, 0, 0, 1, 0), texto);
        antes = Agora();
        snprintf(texto, sizeof texto, "%s: SysReallocMem returns nil, counted", casos[i].nome);
        Confere(Realoca(p, 64) == NULL && Moveram(antes, 0, 0, 1, 0), texto);
        if (casos[i].legivel) {
            snprintf(texto, sizeof texto, "%s: its bytes untouched", casos[i].nome);
            Confere(Preenchido(p, 16, 0x5A), texto);
        }
    }
    Confere(HeapFree(GetProcessHeap(), 0, casos[0].p) && HeapFree(outro, 0, forjado),
            "the other heaps' blocks are still theirs to free");
    free(casos[1].p);
    HeapDestroy(outro);
    Libera(proprio);
}

static void SemMemoria(void)
{
    unsigned char *p = (unsigned char *)Obtem(64);
    unsigned char *q;
    Contas antes;
    memset(p, 9, 64);
    SubstitutoSemMemoria(1);
    antes = Agora();
    Confere(Obtem(8) == NULL && AlocaZerada(8) == NULL && Realoca(p, 65) == NULL &&
                Preenchido(p, 64, 9) && Moveram(antes, 0, 0, 0, 0),
            "switched off: no block made, none grown, the block kept");
    q = (unsigned char *)Realoca(p, 32);
    Confere(q != NULL && Preenchido(q, 32, 9), "switched off: a block still shrinks");
    Confere(Libera(q) == 0, "switched off: a block is still freed");
    SubstitutoSemMemoria(0);
    p = (unsigned char *)Obtem(8);
    Confere(p != NULL, "switched on again: a block is made");
    Libera(p);

    SubstitutoFalhaProximas(2);
    p = (unsigned char *)Obtem(8);
    q = (unsigned char *)AlocaZerada(8);
    Confere(p == NULL && q == NULL, "the next two allocations fail");
    p = (unsigned char *)Obtem(8);
    Confere(p != NULL, "the third one is made");
    SubstitutoFalhaProximas(5);
    SubstitutoFalhaProximas(0);
    q = (unsigned char *)Obtem(8);
    Confere(q != NULL, "0 cancels the failures still asked for");
    Libera(p);
    Libera(q);
}

static void Estados(void)
{
    uint32_t registro[12];
    memset(registro, 0xEE, sizeof registro);
    Confere(Estado(registro) == registro && Preenchido((unsigned char *)registro, 40, 0) &&
                Preenchido((unsigned char *)registro + 40, sizeof registro - 40, 0xEE),
            "GetHeapStatus fills 40 bytes with zeros and returns their address");
}

enum { Trabalhadores = 8, RodadasPorTrabalhador = 20000 };

static DWORD WINAPI Trabalha(LPVOID argumento)
{
    unsigned char *blocos[16] = {NULL};
    DWORD erros = 0;
    int i;
    (void)argumento;
    for (i = 0; i < RodadasPorTrabalhador; ++i) {
        unsigned char **b = &blocos[i % 16];
        if (*b == NULL) {
            *b = (unsigned char *)Obtem(1 + i % 200);
            if (*b == NULL)
                ++erros;
        } else if (i % 3 == 0) {
            unsigned char *novo = (unsigned char *)Realoca(*b, 1 + i % 300);
            if (novo == NULL)
                ++erros;
            else
                *b = novo;
        } else {
            if (Libera(*b) != 0)
                ++erros;
            *b = NULL;
        }
    }
    for (i = 0; i < 16; ++i)
        if (blocos[i] != NULL && Libera(blocos[i]) != 0)
            ++erros;
    return erros;
}

static void Fios(void)
{
    HANDLE fios[Trabalhadores];
    DWORD erros = 0;
    const Contas antes = Agora();
    Contas depois;
    int i;
    for (i = 0; i < Trabalhadores; ++i)
        fios[i] = CreateThread(NULL, 0, Trabalha, NULL, 0, NULL);
    WaitForMultipleObjects(Trabalhadores, fios, TRUE, INFINITE);
    for (i = 0; i < Trabalhadores; ++i) {
        DWORD codigo = 1;
        GetExitCodeThread(fios[i], &codigo);
        erros += codigo;
        CloseHandle(fios[i]);
    }
    depois = Agora();
    Confere(erros == 0, "threads: every block made and freed");
    Confere(
        depois.feitos - antes.feitos == depois.liberados - antes.liberados &&
            depois.feitos > antes.feitos &&
            Moveram(antes, depois.feitos - antes.feitos, depois.liberados - antes.liberados, 0, 0),
        "threads: as many freed as made, the bytes in use as before");
}

int main(void)
{
    HMODULE modulo = GetModuleHandleA("borlndmm.dll");
    if (modulo == NULL) {
        printf("FAILED: borlndmm.dll is not loaded\n0 passed, 1 failed\n");
        return 1;
    }
    Obtem = (TipoObtem)(void (*)(void))Entrada(modulo, "@Borlndmm@SysGetMem$qqri");
    Libera = (TipoLibera)(void (*)(void))Entrada(modulo, "@Borlndmm@SysFreeMem$qqrpv");
    Realoca = (TipoRealoca)(void (*)(void))Entrada(modulo, "@Borlndmm@SysReallocMem$qqrpvi");
    AlocaZerada = (TipoObtem)(void (*)(void))Entrada(modulo, "@Borlndmm@SysAllocMem$qqri");
    Registra = (TipoVazamento)(void (*)(void))Entrada(
        modulo, "@Borlndmm@SysRegisterExpectedMemoryLeak$qqrpi");
    Desregistra = (TipoVazamento)(void (*)(void))Entrada(
        modulo, "@Borlndmm@SysUnregisterExpectedMemoryLeak$qqrpi");
    Estado = (TipoEstado)(void (*)(void))Entrada(modulo, "GetHeapStatus");
    ContaBlocos = (TipoContagem)(void (*)(void))Entrada(modulo, "GetAllocMemCount");
    ContaBytes = (TipoContagem)(void (*)(void))Entrada(modulo, "GetAllocMemSize");
    Entrada(modulo, "DumpBlocks");
    if (Falhas == 0) {
        Blocos();
        Tamanhos();
        Recusas();
        SemMemoria();
        Estados();
        Fios();
    }
    return Resumo();
}
