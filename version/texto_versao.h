// The library's version line: "DLL " + TextoVersao + " - Banco Mínimo - ".
#pragma once

#include "frame/texto.h"

namespace qzp {

// The library's version, from the build's one version definition.
QZP_Texto TextoVersao() noexcept;

// Joins the three pieces into *destino with one allocation, releasing what
// the variable held, both by the allocator of `chamador`. When memory runs
// out returns false and leaves *destino as it was.
[[nodiscard]] bool JuntaTextoVersao(QZP_Texto *destino, QZP_Texto textoVersao,
                                    Chamador chamador) noexcept;

// The whole operation: TextoVersao, borrowed for the join.
[[nodiscard]] bool VersaoPravelo01(QZP_Texto *destino, Chamador chamador) noexcept;

} // namespace qzp
