#include "frame/ciclo.h"

namespace qzp {

constinit std::atomic<bool> Inicializado{false};

void TrataEventoDLL(int32_t codigo) noexcept
{
    if (codigo == AnexaProcesso)
        Inicializado.store(false, std::memory_order_relaxed);
}

// A call after the first only reads: hosts that call it from many threads
// do not take the flag's cache line from each other.
void Inicializa() noexcept
{
    if (!Inicializado.load(std::memory_order_relaxed))
        Inicializado.store(true, std::memory_order_relaxed);
}

// The flag stays set: a host may call on after finalizing, and a later
// Inicializa is then a second call, as ABI.md has it.
void Finaliza() noexcept
{
    static_cast<void>(Inicializado.load(std::memory_order_relaxed));
}

} // namespace qzp
