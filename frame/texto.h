// Counted UTF-16 texts, as they cross the module's boundary. The layout is
// the one QZPravelo01.h publishes for hosts.
#pragma once

#include "QZPravelo01.h"

#include <cstddef>
#include <cstdint>

namespace qzp {

using Unidade = QZP_Unidade;

inline QZP_CabecalhoTexto *Cabecalho(const Unidade *texto) noexcept
{
    return reinterpret_cast<QZP_CabecalhoTexto *>(
        reinterpret_cast<char *>(const_cast<Unidade *>(texto)) - sizeof(QZP_CabecalhoTexto));
}

inline std::size_t Comprimento(const Unidade *texto) noexcept
{
    return texto ? static_cast<std::size_t>(Cabecalho(texto)->Comprimento) : 0;
}

void TomaReferencia(Unidade *texto) noexcept;
// Frees the text with its last reference.
void DevolveReferencia(Unidade *texto) noexcept;

// A text of `comprimento` units (not yet written) holding one reference, its
// zero unit in place. nullptr when memory runs out or the length has no
// representation; never called for the empty text.
Unidade *NovoTexto(std::size_t comprimento) noexcept;

// Puts `novo`, with the one reference it holds, into the variable, and gives
// back the reference to the text the variable held.
void AtribuiTexto(Unidade **variavel, Unidade *novo) noexcept;

// One reference on a text, held for a scope: how an argument is borrowed and
// given back on every way out.
class Referencia {
  public:
    explicit Referencia(Unidade *texto) noexcept : texto_(texto) { TomaReferencia(texto_); }
    ~Referencia() { DevolveReferencia(texto_); }
    Referencia(const Referencia &) = delete;
    Referencia &operator=(const Referencia &) = delete;

    [[nodiscard]] Unidade *Texto() const noexcept { return texto_; }

  private:
    Unidade *texto_;
};

// A text of the module's own, in read-only storage: never counted or released.
template <std::size_t N> struct TextoConstante {
    QZP_CabecalhoTexto cabecalho;
    Unidade unidades[N];

    [[nodiscard]] Unidade *Texto() const noexcept { return const_cast<Unidade *>(unidades); }
};

template <std::size_t N> constexpr TextoConstante<N> Constante(const char16_t (&literal)[N])
{
    static_assert(N > 1, "the empty text is the null reference");
    TextoConstante<N> texto{{QZP_CONTAGEM_CONSTANTE, static_cast<int32_t>(N - 1)}, {}};
    for (std::size_t i = 0; i < N; ++i)
        texto.unidades[i] = literal[i];
    return texto;
}

} // namespace qzp
