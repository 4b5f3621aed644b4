// Ordinal comparison of version texts.
#pragma once

#include "frame/texto.h"

namespace qzp {

// True when `VersaoBanco` sorts strictly before `VersaoReferencia`: unit by
// unit, each an unsigned 16-bit number, a proper prefix first, the empty text
// before all. Digits are not read as numbers, nothing is folded or trimmed.
// Both texts are borrowed for the call, for `chamador`, whose allocator frees
// a text whose last reference another thread gave back meanwhile; no unit
// past either's end is read.
bool VersaoBancoEhMenor(QZP_Texto VersaoReferencia, QZP_Texto VersaoBanco,
                        Chamador chamador) noexcept;

} // namespace qzp
