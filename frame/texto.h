// Counted UTF-16 texts, as they cross the module's boundary. The record and
// its counting rules are those QZPravelo01.h gives hosts; the library only
// chooses where its own texts are allocated (frame/alocador). Every file of
// the library reaches the header through this one: the header refuses to be
// compiled into the library with its own choice of allocator.
#pragma once

#if defined(QZPRAVELO01_CONSTRUINDO)
#include "frame/alocador.h"
#define QZP_ALOCA_TEXTO(bytes) ::qzp::AlocaBloco(bytes)
#define QZP_LIBERA_TEXTO(bloco) ::qzp::LiberaBloco(bloco)
#endif
#include "QZPravelo01.h"

#include <cstddef>

namespace qzp {

using Unidade = QZP_Unidade;

inline std::size_t Comprimento(QZP_Texto texto) noexcept
{
    return static_cast<std::size_t>(QZP_ComprimentoTexto(texto));
}

void TomaReferencia(QZP_Texto texto) noexcept;
// Frees the text with its last reference.
void DevolveReferencia(QZP_Texto texto) noexcept;

// A text of `comprimento` units (not yet written) holding one reference, its
// zero unit in place. nullptr when memory runs out or the length has no
// representation; never called for the empty text.
QZP_Texto NovoTexto(std::size_t comprimento) noexcept;

// Puts `novo`, with the one reference it holds, into the variable, and gives
// back the reference to the text the variable held.
void AtribuiTexto(QZP_Texto *variavel, QZP_Texto novo) noexcept;

// One reference on an argument, borrowed for a scope and given back on every
// way out.
class Emprestimo {
  public:
    explicit Emprestimo(QZP_Texto texto) noexcept : texto_(texto) { TomaReferencia(texto_); }
    ~Emprestimo() { DevolveReferencia(texto_); }
    Emprestimo(const Emprestimo &) = delete;
    Emprestimo &operator=(const Emprestimo &) = delete;

    [[nodiscard]] QZP_Texto Emprestado() const noexcept { return texto_; }

  private:
    QZP_Texto texto_;
};

} // namespace qzp
