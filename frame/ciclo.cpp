#include "frame/ciclo.h"

namespace qzp {

constinit std::atomic<bool> Inicializado{false};

void TrataEventoDLL(int32_t codigo) noexcept
{
    if (codigo == AnexaProcesso)
        Inicializado.store(false, std::memory_order_relaxed);
}

// Checks before it sets: a second call finds the flag set and changes
// nothing.
void Inicializa() noexcept
{
    if (!Inicializado.load(std::memory_order_relaxed))
        Inicializado.store(true, std::memory_order_relaxed);
}

// Only reads: the library holds nothing that a host's use of it acquired,
// so there is nothing to undo, and the flag stays as it is.
void Finaliza() noexcept
{
    static_cast<void>(Inicializado.load(std::memory_order_relaxed));
}

} // namespace qzp
