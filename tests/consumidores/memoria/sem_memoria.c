/* Linked into the memory example, from outside its source: before main, points
 * QZPravelo01.dll's import of KERNEL32!HeapAlloc at a function that always
 * fails, so that the example's call runs out of memory. The program's own
 * heap calls go through its own imports and still succeed. */
#include "../../importacoes.h"

#include <windows.h>

#include <stdio.h>

static LPVOID WINAPI HeapAllocQueFalha(HANDLE heap, DWORD opcoes, SIZE_T bytes)
{
    (void)heap;
    (void)opcoes;
    (void)bytes;
    return NULL;
}

__attribute__((constructor)) static void TiraAMemoriaDaDll(void)
{
    HMODULE dll = GetModuleHandleW(L"QZPravelo01.dll");
    ULONG_PTR *entrada = dll ? QZPT_FendaImportada(dll, "kernel32.dll", "HeapAlloc") : NULL;
    DWORD antes = 0;
    if (!entrada || !VirtualProtect(entrada, sizeof *entrada, PAGE_READWRITE, &antes)) {
        fputs("sem_memoria: QZPravelo01.dll's import of HeapAlloc not found\n", stderr);
        ExitProcess(3);
    }
    *entrada = (ULONG_PTR)&HeapAllocQueFalha;
    VirtualProtect(entrada, sizeof *entrada, antes, &antes);
}
