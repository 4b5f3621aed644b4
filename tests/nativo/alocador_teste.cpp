// Takes the place of frame/alocador.cpp in the native tests and the fuzz
// targets.
#include "tests/nativo/alocador_teste.h"

#include "frame/alocador.h"

#include <atomic>
#include <cstdlib>
#include <utility>

namespace qzp {

namespace {
// Allocations still allowed before they fail; negative: no limit.
thread_local int Restantes = -1;
// When set, asked for each allocation instead.
thread_local const std::function<bool()> *Decide = nullptr;
thread_local std::size_t Pedidas = 0;
thread_local Chamador DaAlocacao = nullptr;
thread_local Chamador DaLiberacao = nullptr;
std::atomic<std::ptrdiff_t> Vivos{0};

bool Falha()
{
    if (Decide)
        return (*Decide)();
    if (Restantes == 0)
        return true;
    if (Restantes > 0)
        --Restantes;
    return false;
}
} // namespace

void *AlocaBloco(std::size_t bytes, Chamador chamador) noexcept
{
    ++Pedidas;
    DaAlocacao = chamador;
    if (Falha())
        return nullptr;
    void *bloco = std::malloc(bytes);
    if (bloco)
        Vivos.fetch_add(1, std::memory_order_relaxed);
    return bloco;
}

void LiberaBloco(void *bloco, Chamador chamador) noexcept
{
    DaLiberacao = chamador;
    if (bloco)
        Vivos.fetch_sub(1, std::memory_order_relaxed);
    std::free(bloco);
}

teste::FalhaDeAlocacao::FalhaDeAlocacao(int apos)
{
    Restantes = apos;
}

teste::FalhaDeAlocacao::FalhaDeAlocacao(std::function<bool()> falha) : decide(std::move(falha))
{
    Decide = &decide;
}

teste::FalhaDeAlocacao::~FalhaDeAlocacao()
{
    Restantes = -1;
    Decide = nullptr;
}

std::size_t teste::AlocacoesPedidas()
{
    return Pedidas;
}

Chamador teste::ChamadorDaAlocacao()
{
    return DaAlocacao;
}

Chamador teste::ChamadorDaLiberacao()
{
    return DaLiberacao;
}

std::ptrdiff_t teste::BlocosVivos()
{
    return Vivos.load(std::memory_order_relaxed);
}

} // namespace qzp
