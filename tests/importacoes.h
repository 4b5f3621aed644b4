/* The tests' own walk of a loaded module's import directory: the slot a
 * test patches or reads, and the modules imported. Kept apart from the
 * header's reader (QZPI_ImportacaoDe), so that the tests stay a check of
 * it and not a copy. C99 and C++, Windows only. */
#ifndef QZP_TESTE_IMPORTACOES_H
#define QZP_TESTE_IMPORTACOES_H

#include <windows.h>

#include <string.h>

#ifdef __cplusplus
#define QZPT_COMO(tipo, valor) reinterpret_cast<tipo>(valor)
#define QZPT_VALOR(tipo, valor) static_cast<tipo>(valor)
#else
#define QZPT_COMO(tipo, valor) ((tipo)(valor))
#define QZPT_VALOR(tipo, valor) ((tipo)(valor))
#endif

/* What lies `rva` bytes into the loaded module. */
static inline BYTE *QZPT_Em(HMODULE modulo, DWORD rva)
{
    return QZPT_COMO(BYTE *, modulo) + rva;
}

static inline const IMAGE_IMPORT_DESCRIPTOR *QZPT_Descritores(HMODULE modulo)
{
    const IMAGE_DOS_HEADER *dos = QZPT_COMO(const IMAGE_DOS_HEADER *, modulo);
    const IMAGE_NT_HEADERS *nt =
        QZPT_COMO(const IMAGE_NT_HEADERS *, QZPT_Em(modulo, QZPT_VALOR(DWORD, dos->e_lfanew)));
    const DWORD rva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    return QZPT_COMO(const IMAGE_IMPORT_DESCRIPTOR *, QZPT_Em(modulo, rva));
}

/* The name of the `indice`-th module the module imports, or NULL past the
 * last. */
static inline const char *QZPT_ModuloImportado(HMODULE modulo, size_t indice)
{
    const IMAGE_IMPORT_DESCRIPTOR *d = QZPT_Descritores(modulo);
    for (; d->Name != 0; ++d, --indice)
        if (indice == 0)
            return QZPT_COMO(const char *, QZPT_Em(modulo, d->Name));
    return NULL;
}

/* The import slot through which the module calls `funcao` of `dll` (the
 * module's name compared without case), or NULL when it imports no such
 * function by name. */
static inline ULONG_PTR *QZPT_FendaImportada(HMODULE modulo, const char *dll, const char *funcao)
{
    const IMAGE_IMPORT_DESCRIPTOR *d = QZPT_Descritores(modulo);
    for (; d->Name != 0; ++d) {
        const IMAGE_THUNK_DATA *nomes;
        IMAGE_THUNK_DATA *enderecos;
        if (_stricmp(QZPT_COMO(const char *, QZPT_Em(modulo, d->Name)), dll) != 0)
            continue;
        nomes = QZPT_COMO(const IMAGE_THUNK_DATA *, QZPT_Em(modulo, d->OriginalFirstThunk));
        enderecos = QZPT_COMO(IMAGE_THUNK_DATA *, QZPT_Em(modulo, d->FirstThunk));
        for (; nomes->u1.AddressOfData != 0; ++nomes, ++enderecos) {
            const IMAGE_IMPORT_BY_NAME *porNome;
            if (IMAGE_SNAP_BY_ORDINAL(nomes->u1.Ordinal))
                continue;
            porNome = QZPT_COMO(const IMAGE_IMPORT_BY_NAME *,
                                QZPT_Em(modulo, QZPT_VALOR(DWORD, nomes->u1.AddressOfData)));
            if (strcmp(QZPT_COMO(const char *, porNome->Name), funcao) == 0)
                return QZPT_COMO(ULONG_PTR *, &enderecos->u1.Function);
        }
    }
    return NULL;
}

#endif
