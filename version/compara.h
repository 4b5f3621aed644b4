// Ordinal comparison of version texts.
#pragma once

#include "frame/texto.h"

namespace qzp {

// True when `banco` sorts strictly before `referencia`: unit by unit, each an
// unsigned 16-bit number, a proper prefix first, the empty text before all.
// Digits are not read as numbers, nothing is folded or trimmed.
bool VersaoBancoEhMenor(Unidade *referencia, Unidade *banco) noexcept;

// The first index below `n` at which `a` and `b` differ, or `n`. Reads no
// unit at or past `n`.
std::size_t PrimeiraDiferenca(const Unidade *a, const Unidade *b, std::size_t n) noexcept;

} // namespace qzp
