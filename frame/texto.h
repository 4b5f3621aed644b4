// Counted UTF-16 texts, as they cross the module's boundary. The record is
// the one QZPravelo01.h gives hosts, and its counting rules those its helpers
// follow (QZPravelo01Interno.h); the library only chooses, call by call,
// where its own texts are allocated (frame/alocador): the header leaves its
// allocating helpers out of the library's files.
#pragma once

#include "frame/alocador.h"

#include "QZPravelo01.h"
#include "QZPravelo01Interno.h"

#include <cstddef>

namespace qzp {

using Unidade = QZP_Unidade;

// A text's length and units as the library's code counts and reads them.
inline std::size_t Comprimento(QZP_Texto texto) noexcept
{
    return static_cast<std::size_t>(QZP_ComprimentoTexto(texto));
}

inline const Unidade *Unidades(QZP_Texto texto) noexcept
{
    return QZP_UnidadesTexto(texto);
}

// Gives back one reference; the text is freed with its last one, by the
// caller's allocator. Inline: the common give-back, of a constant or of a
// text still held elsewhere, calls nothing.
inline void DevolveReferencia(QZP_Texto texto, Chamador chamador) noexcept
{
    if (void *bloco = QZPI_SoltaTexto(&texto))
        LiberaBloco(bloco, chamador);
}

// A text of `comprimento` units (not yet written) holding one reference, its
// zero unit in place, made by the caller's allocator. nullptr when memory
// runs out or the length has no representation; never called for the empty
// text.
QZP_Texto NovoTexto(std::size_t comprimento, Chamador chamador) noexcept;

// Puts `novo`, with the one reference it holds, into the variable, and gives
// back the reference to the text the variable held.
void AtribuiTexto(QZP_Texto *variavel, QZP_Texto novo, Chamador chamador) noexcept;

// One reference on an argument, borrowed for a scope and given back on every
// way out.
class Emprestimo {
  public:
    Emprestimo(QZP_Texto texto, Chamador chamador) noexcept
        : texto_(QZP_ReferenciaTexto(texto)), chamador_(chamador)
    {
    }
    ~Emprestimo() { DevolveReferencia(texto_, chamador_); }
    Emprestimo(const Emprestimo &) = delete;
    Emprestimo &operator=(const Emprestimo &) = delete;

    [[nodiscard]] QZP_Texto Emprestado() const noexcept { return texto_; }

  private:
    QZP_Texto texto_;
    Chamador chamador_;
};

} // namespace qzp
