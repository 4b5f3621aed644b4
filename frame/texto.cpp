// The header's text helpers, with the library's allocator: the native tests
// put one that fails in its place.
#include "frame/texto.h"

namespace qzp {

void TomaReferencia(Texto texto) noexcept
{
    QZP_ReferenciaTexto(texto);
}

void DevolveReferencia(Texto texto) noexcept
{
    QZP_LiberaTexto(&texto);
}

Texto NovoTexto(std::size_t comprimento) noexcept
{
    return QZP_NovoTexto(comprimento);
}

void AtribuiTexto(Texto *variavel, Texto novo) noexcept
{
    const Texto antigo = *variavel;
    *variavel = novo;
    DevolveReferencia(antigo);
}

} // namespace qzp
