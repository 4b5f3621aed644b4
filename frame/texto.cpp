// The header's text helpers, with the library's allocator: the native tests
// put one that fails in its place.
#include "frame/texto.h"

namespace qzp {

void TomaReferencia(QZP_Texto texto) noexcept
{
    QZP_ReferenciaTexto(texto);
}

void DevolveReferencia(QZP_Texto texto) noexcept
{
    QZP_LiberaTexto(&texto);
}

QZP_Texto NovoTexto(std::size_t comprimento) noexcept
{
    return QZP_NovoTexto(comprimento);
}

void AtribuiTexto(QZP_Texto *variavel, QZP_Texto novo) noexcept
{
    QZP_Texto antigo = *variavel;
    *variavel = novo;
    DevolveReferencia(antigo);
}

} // namespace qzp
