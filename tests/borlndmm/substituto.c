/* borlndmm.dll for the tests: the memory manager that a program built with
 * ShareMem imports, served from a private heap, with counts and an
 * out-of-memory switch for the tests (substituto.h).
 *
 * The entries, under the names such a program imports them by:
 *   @Borlndmm@SysGetMem$qqri        SysGetMem(Size): Pointer
 *   @Borlndmm@SysFreeMem$qqrpv      SysFreeMem(P): Integer, 0 when freed
 *   @Borlndmm@SysReallocMem$qqrpvi  SysReallocMem(P, Size): Pointer
 *   @Borlndmm@SysAllocMem$qqri      SysAllocMem(Size): Pointer, zero-filled
 *   @Borlndmm@SysRegisterExpectedMemoryLeak$qqrpi    (P): Boolean
 *   @Borlndmm@SysUnregisterExpectedMemoryLeak$qqrpi  (P): Boolean
 *   GetHeapStatus, GetAllocMemCount, GetAllocMemSize, DumpBlocks
 * Built with SUBSTITUTO_SEM_LIBERA, it keeps SysFreeMem to itself: a
 * borlndmm.dll that exports one of the two entries a text needs.
 * On 32-bit x86 they take the register convention: the first three integer
 * arguments in EAX, EDX and ECX, the result in EAX, EBX, ESI, EDI and EBP
 * kept; GCC's regparm(3) is that convention while no argument goes on the
 * stack. On x86-64 they take its one convention. A size is a 32-bit Integer
 * on 32-bit x86 and a NativeInt on x86-64.
 *
 * Decisions of its own:
 * - A size of 0 or less makes nothing: SysGetMem and SysAllocMem return nil,
 *   SysReallocMem returns nil and leaves the block as it was. Nothing counts.
 * - SysFreeMem(nil) frees nothing and returns 0; SysReallocMem(nil, Size) is
 *   SysGetMem(Size).
 * - A pointer that is not one of its live blocks (another allocator's, freed
 *   already, inside a block) is refused and counted: SysFreeMem returns 1,
 *   SysReallocMem nil, and nothing is touched.
 * - The expected-leak entries keep no list: True for one of its live blocks,
 *   False otherwise, in the whole of EAX.
 * - GetHeapStatus takes the address of the caller's record (the hidden result
 *   argument of a record-valued function, its only argument: EAX on 32-bit,
 *   RCX on x86-64), fills 40 bytes (ten 32-bit fields) with zeros and returns
 *   that address. GetAllocMemCount and GetAllocMemSize answer the live blocks
 *   and their bytes (saturated at INT32_MAX); DumpBlocks does nothing. */
#define SUBSTITUTO_CONSTRUINDO
#include "substituto.h"

#include <windows.h>

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#if defined(__i386__)
#define QZP_REGISTRO __attribute__((regparm(3)))
#else
#define QZP_REGISTRO
#endif

#define QZP_ENTRADA __declspec(dllexport) QZP_REGISTRO

typedef intptr_t Tamanho;

/* The entries' names are no C identifiers: each is given as the symbol's own
 * name, which the export then takes as it is. */
QZP_ENTRADA void *SysGetMem(Tamanho tamanho) __asm__("@Borlndmm@SysGetMem$qqri");
#if defined(SUBSTITUTO_SEM_LIBERA)
QZP_REGISTRO int32_t SysFreeMem(void *p) __asm__("@Borlndmm@SysFreeMem$qqrpv");
#else
QZP_ENTRADA int32_t SysFreeMem(void *p) __asm__("@Borlndmm@SysFreeMem$qqrpv");
#endif
QZP_ENTRADA void *SysReallocMem(void *p, Tamanho tamanho) __asm__("@Borlndmm@SysReallocMem$qqrpvi");
QZP_ENTRADA void *SysAllocMem(Tamanho tamanho) __asm__("@Borlndmm@SysAllocMem$qqri");
QZP_ENTRADA int32_t
SysRegisterExpectedMemoryLeak(void *p) __asm__("@Borlndmm@SysRegisterExpectedMemoryLeak$qqrpi");
QZP_ENTRADA int32_t
SysUnregisterExpectedMemoryLeak(void *p) __asm__("@Borlndmm@SysUnregisterExpectedMemoryLeak$qqrpi");
/* These the platform's names themselves, in its convention. */
QZP_ENTRADA void *GetHeapStatus(void *estado);
QZP_ENTRADA int32_t GetAllocMemCount(void);
QZP_ENTRADA int32_t GetAllocMemSize(void);
QZP_ENTRADA void DumpBlocks(void);

/* Before each block: a mark that no other allocator writes there, and the
 * size its caller asked for. Two words keep the block as aligned as the heap
 * made it (8 bytes on 32-bit, 16 on 64-bit). */
typedef struct {
    uintptr_t marca;
    size_t tamanho;
} Cabecalho;

#define QZP_MARCA ((uintptr_t)0x51B5D17Eu)
/* Written over the mark as a block is freed. */
#define QZP_MARCA_LIVRE ((uintptr_t)0xF4EE0000u)

/* Made on first use, not in the entry block: a module loaded beside this
 * one may allocate before this one's entry block has run. It lives as long
 * as the process, since a block may be freed after this module's detach. */
static HANDLE HeapCriado;
static volatile int32_t Pedidos;
static volatile int32_t Feitos;
static volatile int32_t Liberados;
static volatile int32_t Recusados;
static volatile intptr_t BytesEmUso;
static volatile int32_t SemMemoria;
static volatile int32_t FalhasPedidas;

static void Soma32(volatile int32_t *contador, int32_t quanto)
{
    __atomic_fetch_add(contador, quanto, __ATOMIC_SEQ_CST);
}

static void SomaBytes(intptr_t quanto)
{
    __atomic_fetch_add(&BytesEmUso, quanto, __ATOMIC_SEQ_CST);
}

static HANDLE Heap(void)
{
    HANDLE heap = __atomic_load_n(&HeapCriado, __ATOMIC_ACQUIRE);
    HANDLE esperado = NULL;
    if (heap != NULL)
        return heap;
    heap = HeapCreate(0, 0, 0);
    if (heap != NULL && !__atomic_compare_exchange_n(&HeapCriado, &esperado, heap, 0,
                                                     __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
        HeapDestroy(heap);
        heap = esperado;
    }
    return heap;
}

/* Whether this allocation is to fail; each failure taken from
 * SubstitutoFalhaProximas is used up. */
static int DeveFalhar(void)
{
    int32_t restantes;
    if (__atomic_load_n(&SemMemoria, __ATOMIC_SEQ_CST) != 0)
        return 1;
    restantes = __atomic_load_n(&FalhasPedidas, __ATOMIC_SEQ_CST);
    while (restantes > 0)
        if (__atomic_compare_exchange_n(&FalhasPedidas, &restantes, restantes - 1, 0,
                                        __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
            return 1;
    return 0;
}

/* The header of p when p is one of the live blocks, else NULL. The heap is
 * asked first, so that no byte of another allocator's block is read; a
 * header at address 0 would have it validate the whole heap instead. */
static Cabecalho *BlocoProprio(void *p)
{
    Cabecalho *cabecalho;
    if ((uintptr_t)p <= sizeof(Cabecalho) || (uintptr_t)p % sizeof(uintptr_t) != 0)
        return NULL;
    cabecalho = (Cabecalho *)((uintptr_t)p - sizeof(Cabecalho));
    if (__atomic_load_n(&HeapCriado, __ATOMIC_ACQUIRE) == NULL ||
        !HeapValidate(HeapCriado, 0, cabecalho))
        return NULL;
    return cabecalho->marca == QZP_MARCA ? cabecalho : NULL;
}

static void *Aloca(Tamanho tamanho, DWORD opcoes)
{
    const HANDLE heap = Heap();
    Cabecalho *cabecalho;
    Soma32(&Pedidos, 1);
    if (heap == NULL || tamanho <= 0 || (size_t)tamanho > SIZE_MAX - sizeof(Cabecalho) ||
        DeveFalhar())
        return NULL;
    cabecalho = (Cabecalho *)HeapAlloc(heap, opcoes, sizeof(Cabecalho) + (size_t)tamanho);
    if (cabecalho == NULL)
        return NULL;
    cabecalho->marca = QZP_MARCA;
    cabecalho->tamanho = (size_t)tamanho;
    Soma32(&Feitos, 1);
    SomaBytes(tamanho);
    return cabecalho + 1;
}

QZP_REGISTRO void *SysGetMem(Tamanho tamanho)
{
    return Aloca(tamanho, 0);
}

QZP_REGISTRO void *SysAllocMem(Tamanho tamanho)
{
    return Aloca(tamanho, HEAP_ZERO_MEMORY);
}

QZP_REGISTRO int32_t SysFreeMem(void *p)
{
    Cabecalho *cabecalho;
    size_t tamanho;
    if (p == NULL)
        return 0;
    cabecalho = BlocoProprio(p);
    if (cabecalho == NULL) {
        Soma32(&Recusados, 1);
        return 1;
    }
    tamanho = cabecalho->tamanho;
    cabecalho->marca = QZP_MARCA_LIVRE;
    if (!HeapFree(HeapCriado, 0, cabecalho)) {
        cabecalho->marca = QZP_MARCA;
        Soma32(&Recusados, 1);
        return 1;
    }
    Soma32(&Liberados, 1);
    SomaBytes(-(intptr_t)tamanho);
    return 0;
}

QZP_REGISTRO void *SysReallocMem(void *p, Tamanho tamanho)
{
    Cabecalho *cabecalho;
    Cabecalho *novo;
    size_t antigo;
    if (p == NULL)
        return SysGetMem(tamanho);
    cabecalho = BlocoProprio(p);
    if (cabecalho == NULL) {
        Soma32(&Recusados, 1);
        return NULL;
    }
    if (tamanho <= 0 || (size_t)tamanho > SIZE_MAX - sizeof(Cabecalho))
        return NULL;
    antigo = cabecalho->tamanho;
    if ((size_t)tamanho > antigo && DeveFalhar())
        return NULL;
    novo = (Cabecalho *)HeapReAlloc(HeapCriado, 0, cabecalho, sizeof(Cabecalho) + (size_t)tamanho);
    if (novo == NULL)
        return NULL;
    novo->tamanho = (size_t)tamanho;
    SomaBytes((intptr_t)tamanho - (intptr_t)antigo);
    return novo + 1;
}

QZP_REGISTRO int32_t SysRegisterExpectedMemoryLeak(void *p)
{
    return BlocoProprio(p) != NULL;
}

QZP_REGISTRO int32_t SysUnregisterExpectedMemoryLeak(void *p)
{
    return BlocoProprio(p) != NULL;
}

QZP_REGISTRO void *GetHeapStatus(void *estado)
{
    memset(estado, 0, 10 * sizeof(uint32_t));
    return estado;
}

QZP_REGISTRO int32_t GetAllocMemCount(void)
{
    return SubstitutoFeitos() - SubstitutoLiberados();
}

QZP_REGISTRO int32_t GetAllocMemSize(void)
{
    const intptr_t bytes = SubstitutoBytesEmUso();
    return bytes > INT32_MAX ? INT32_MAX : (int32_t)bytes;
}

QZP_REGISTRO void DumpBlocks(void) {}

int32_t __cdecl SubstitutoPedidos(void)
{
    return __atomic_load_n(&Pedidos, __ATOMIC_SEQ_CST);
}

int32_t __cdecl SubstitutoFeitos(void)
{
    return __atomic_load_n(&Feitos, __ATOMIC_SEQ_CST);
}

int32_t __cdecl SubstitutoLiberados(void)
{
    return __atomic_load_n(&Liberados, __ATOMIC_SEQ_CST);
}

int32_t __cdecl SubstitutoRecusados(void)
{
    return __atomic_load_n(&Recusados, __ATOMIC_SEQ_CST);
}

intptr_t __cdecl SubstitutoBytesEmUso(void)
{
    return __atomic_load_n(&BytesEmUso, __ATOMIC_SEQ_CST);
}

void __cdecl SubstitutoSemMemoria(int32_t ligado)
{
    __atomic_store_n(&SemMemoria, ligado != 0, __ATOMIC_SEQ_CST);
}

void __cdecl SubstitutoFalhaProximas(int32_t quantas)
{
    __atomic_store_n(&FalhasPedidas, quantas > 0 ? quantas : 0, __ATOMIC_SEQ_CST);
}
