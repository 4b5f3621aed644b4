// Calls into the DLL seen from the machine's side, in tests/dll/chamada.S
// (32-bit) and tests/dll/chamada64.S (64-bit, ChamaProtegido alone).
#pragma once

#include <cstdint>

extern "C" {

// What a call left behind.
struct Observacao {
    uint32_t eax;
    uint32_t removidos; // bytes of arguments the callee removed from the stack
    uint32_t ebx, esi, edi, ebp;
};

// Calls `funcao` with `quantos` 32-bit arguments, pushed last to first, from
// a stack whose pointer at the call is `desalinho` bytes below a multiple of
// 16. EBX, ESI, EDI and EBP hold known values across the call, and EAX holds
// garbage on entry. Not reentrant.
void ChamaObservando(const void *funcao, const uint32_t *argumentos, uint32_t quantos,
                     uint32_t desalinho, Observacao *observacao);

// The values ChamaObservando puts in the callee-saved registers.
extern const uint32_t ValoresDosRegistradores[4];

// Calls the export `funcao(argumento)`. Returns 0 when it returns, 1 when a
// handler resumed the thread at RetomadaProtegida instead. Not reentrant.
int ChamaProtegido(const void *funcao, void *argumento);
void RetomadaProtegida();
}
