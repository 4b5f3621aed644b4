#include "frame/ciclo.h"

namespace qzp {

constinit std::atomic<bool> Inicializado{false};

void TrataEventoDLL(int32_t codigo) noexcept
{
    if (codigo == AnexaProcesso)
        Inicializado.store(false, std::memory_order_relaxed);
}

void Inicializa() noexcept
{
    if (!Inicializado.load(std::memory_order_relaxed))
        Inicializado.store(true, std::memory_order_relaxed);
}

void Finaliza() noexcept
{
    static_cast<void>(Inicializado.load(std::memory_order_relaxed));
}

} // namespace qzp
