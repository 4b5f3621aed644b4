#include "frame/alocador.h"

#if defined(_WIN32)
#include "frame/texto.h"
#else
#include <cstdlib>
#endif

namespace qzp {

#if defined(_WIN32)

namespace {
// The process heap until EscolheAlocador says otherwise. Written once, by
// the loader's thread at process attach, before any other thread can call
// an export.
QZPI_Alocador Alocador = {QZPI_ObtemDoHeap, QZPI_LiberaNoHeap};
} // namespace

void EscolheAlocador() noexcept
{
    Alocador = QZPI_AlocadorDoProcesso();
}

void *AlocaBloco(std::size_t bytes) noexcept
{
    return QZPI_ObtemBloco(Alocador.Obtem, bytes);
}

void LiberaBloco(void *bloco) noexcept
{
    static_cast<void>(Alocador.Libera(bloco));
}

#else

void *AlocaBloco(std::size_t bytes) noexcept
{
    return std::malloc(bytes);
}

void LiberaBloco(void *bloco) noexcept
{
    std::free(bloco);
}

#endif

} // namespace qzp
