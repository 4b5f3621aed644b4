/* Linked into the memory example, from outside its source: before main, points
 * QZPravelo01.dll's import of KERNEL32!HeapAlloc at a function that always
 * fails, so that the example's call runs out of memory. The program's own
 * heap calls go through its own imports and still succeed. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

static LPVOID WINAPI HeapAllocQueFalha(HANDLE heap, DWORD opcoes, SIZE_T bytes)
{
    (void)heap;
    (void)opcoes;
    (void)bytes;
    return NULL;
}

/* The DLL's import slot for HeapAlloc, from its import descriptors. */
static ULONG_PTR *Entrada(HMODULE modulo)
{
    BYTE *base = (BYTE *)modulo;
    const IMAGE_NT_HEADERS *nt =
        (const IMAGE_NT_HEADERS *)(void *)(base +
                                           ((const IMAGE_DOS_HEADER *)(void *)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY *diretorio =
        &nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const IMAGE_IMPORT_DESCRIPTOR *d =
        (const IMAGE_IMPORT_DESCRIPTOR *)(void *)(base + diretorio->VirtualAddress);
    for (; d->Name != 0; ++d) {
        const IMAGE_THUNK_DATA *nomes;
        IMAGE_THUNK_DATA *enderecos;
        if (_stricmp((const char *)base + d->Name, "kernel32.dll") != 0)
            continue;
        nomes = (const IMAGE_THUNK_DATA *)(void *)(base + d->OriginalFirstThunk);
        enderecos = (IMAGE_THUNK_DATA *)(void *)(base + d->FirstThunk);
        for (; nomes->u1.AddressOfData != 0; ++nomes, ++enderecos) {
            const IMAGE_IMPORT_BY_NAME *porNome;
            if (IMAGE_SNAP_BY_ORDINAL(nomes->u1.Ordinal))
                continue;
            porNome = (const IMAGE_IMPORT_BY_NAME *)(void *)(base + nomes->u1.AddressOfData);
            if (strcmp((const char *)porNome->Name, "HeapAlloc") == 0)
                return (ULONG_PTR *)&enderecos->u1.Function;
        }
    }
    return NULL;
}

__attribute__((constructor)) static void TiraAMemoriaDaDll(void)
{
    HMODULE dll = GetModuleHandleW(L"QZPravelo01.dll");
    ULONG_PTR *entrada = dll ? Entrada(dll) : NULL;
    DWORD antes = 0;
    if (!entrada || !VirtualProtect(entrada, sizeof *entrada, PAGE_READWRITE, &antes)) {
        fputs("sem_memoria: QZPravelo01.dll's import of HeapAlloc not found\n", stderr);
        ExitProcess(3);
    }
    *entrada = (ULONG_PTR)&HeapAllocQueFalha;
    VirtualProtect(entrada, sizeof *entrada, antes, &antes);
}
