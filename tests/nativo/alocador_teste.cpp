// Takes the place of frame/alocador.cpp in the native tests.
#include "tests/nativo/alocador_teste.h"

#include "frame/alocador.h"

#include <cstdlib>

namespace qzp {

namespace {
// Allocations still allowed before they fail; negative: no limit.
thread_local int Restantes = -1;
} // namespace

void *AlocaBloco(std::size_t bytes) noexcept
{
    if (Restantes == 0)
        return nullptr;
    if (Restantes > 0)
        --Restantes;
    return std::malloc(bytes);
}

void LiberaBloco(void *bloco) noexcept
{
    std::free(bloco);
}

teste::FalhaDeAlocacao::FalhaDeAlocacao(int apos)
{
    Restantes = apos;
}

teste::FalhaDeAlocacao::~FalhaDeAlocacao()
{
    Restantes = -1;
}

} // namespace qzp
