// Out of memory in the DLL as a host meets it: the call made under a
// vectored handler that takes STATUS_NO_MEMORY and resumes the host where
// ChamaProtegido left it, never inside the DLL, which the exception forbids.
#pragma once

#include "tests/dll/chamada.h"

#include <windows.h>

namespace qzp::teste {

struct Chamada {
    bool retomada;              // a handler resumed the host: the call did not return
    bool levantou;              // STATUS_NO_MEMORY was raised
    EXCEPTION_RECORD excecao{}; // what was raised
};

namespace detalhe {
inline Chamada Vista;

inline LONG CALLBACK Observa(EXCEPTION_POINTERS *excecao)
{
    if (excecao->ExceptionRecord->ExceptionCode != STATUS_NO_MEMORY)
        return EXCEPTION_CONTINUE_SEARCH;
    Vista.excecao = *excecao->ExceptionRecord;
    Vista.levantou = true;
#if defined(_WIN64)
    excecao->ContextRecord->Rip = reinterpret_cast<DWORD64>(&RetomadaProtegida);
#else
    excecao->ContextRecord->Eip =
        static_cast<DWORD>(reinterpret_cast<uintptr_t>(&RetomadaProtegida));
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
}
} // namespace detalhe

// Calls the export `funcao(argumento)` so. Not reentrant.
template <typename Funcao> Chamada ChamaSobSemMemoria(Funcao funcao, void *argumento)
{
    detalhe::Vista = {};
    void *manipulador = AddVectoredExceptionHandler(1, detalhe::Observa);
    if (!manipulador)
        return {};
    detalhe::Vista.retomada =
        ChamaProtegido(reinterpret_cast<const void *>(funcao), argumento) != 0;
    RemoveVectoredExceptionHandler(manipulador);
    return detalhe::Vista;
}

// Raised as the DLL raises it: STATUS_NO_MEMORY, noncontinuable, nothing
// more.
inline bool EhSemMemoria(const Chamada &chamada)
{
    return chamada.retomada && chamada.levantou &&
           chamada.excecao.ExceptionCode == static_cast<DWORD>(STATUS_NO_MEMORY) &&
           (chamada.excecao.ExceptionFlags & EXCEPTION_NONCONTINUABLE) != 0 &&
           chamada.excecao.NumberParameters == 0;
}

} // namespace qzp::teste
