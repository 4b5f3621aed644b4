/* The tests' stand-in for borlndmm.dll: what C and C++ hosts read of it.
 *
 * The module is built into the build's borlndmm/ folder, beside no other
 * program, and is never installed. It serves the memory-manager entries that
 * a program built with ShareMem imports (see substituto.c for them, their
 * names and conventions) from a private heap, and refuses, for certain, a
 * pointer that is not one of its own blocks. These counts and switches are
 * for the tests; all are cdecl and undecorated, and safe from any thread. */
#ifndef SUBSTITUTO_H
#define SUBSTITUTO_H

#include <stdint.h>

#if defined(SUBSTITUTO_CONSTRUINDO)
#define SUBSTITUTO_API __declspec(dllexport)
#elif defined(_WIN32)
#define SUBSTITUTO_API __declspec(dllimport)
#else
#define SUBSTITUTO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Blocks made: by SysGetMem and SysAllocMem (a resize is neither made nor
 * freed). */
SUBSTITUTO_API int32_t __cdecl SubstitutoFeitos(void);
/* Calls of SysGetMem and SysAllocMem, whatever they asked for and whether
 * or not they made a block: a size of 0 or less included. */
SUBSTITUTO_API int32_t __cdecl SubstitutoPedidos(void);
/* Blocks freed by SysFreeMem. */
SUBSTITUTO_API int32_t __cdecl SubstitutoLiberados(void);
/* Pointers refused: freed or resized, yet none of its live blocks. */
SUBSTITUTO_API int32_t __cdecl SubstitutoRecusados(void);
/* Bytes in its live blocks, as the callers asked for them. */
SUBSTITUTO_API intptr_t __cdecl SubstitutoBytesEmUso(void);
/* While nonzero, every allocation fails: SysGetMem, SysAllocMem and a
 * SysReallocMem that must grow return nil. */
SUBSTITUTO_API void __cdecl SubstitutoSemMemoria(int32_t ligado);
/* The next `quantas` allocations fail, as above, then allocations work
 * again; 0 or less cancels what is left. For a host whose own run-time
 * library allocates as it handles the failure (Free Pascal makes an exception
 * object). Both switches apply: an allocation fails when either says so. */
SUBSTITUTO_API void __cdecl SubstitutoFalhaProximas(int32_t quantas);

#ifdef __cplusplus
}
#endif

#endif
