#include "frame/texto.h"

#include "QZPravelo01Interno.h"

namespace qzp {

QZP_Texto NovoTexto(std::size_t comprimento, Chamador chamador) noexcept
{
    const std::size_t bytes = QZPI_BytesDoTexto(comprimento);
    void *bloco = bytes != 0 ? AlocaBloco(bytes, chamador) : nullptr;
    return bloco ? QZPI_TextoNoBloco(bloco, comprimento) : nullptr;
}

void AtribuiTexto(QZP_Texto *variavel, QZP_Texto novo, Chamador chamador) noexcept
{
    QZP_Texto antigo = *variavel;
    *variavel = novo;
    DevolveReferencia(antigo, chamador);
}

} // namespace qzp
