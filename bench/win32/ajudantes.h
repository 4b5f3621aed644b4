// The header's helpers as a host compiles them, each way in a translation
// unit of its own: where texts live is chosen per unit.
#pragma once

#include <cstdint>

namespace qzp::bench {

// What is made and released: `comprimento` units from `unidades`.
struct Curto {
    const std::uint16_t *unidades;
    std::int32_t comprimento;
};

// QZP_CriaTexto + QZP_LiberaTexto of the Curto at `contexto`, `voltas` times,
// through the header's own choice: asked once in the unit, then read from
// what it kept on every call.
void LacoAjudantes(const void *contexto, std::int64_t voltas);

// The same, with QZP_ALOCA_TEXTO and QZP_LIBERA_TEXTO given HeapAlloc and
// HeapFree on the process heap: no choice to read.
void LacoAjudantesDiretos(const void *contexto, std::int64_t voltas);

// The choice itself, as the helpers make it once in each unit: the module
// they are built into found, and the rule read off the program's and its
// imports, `voltas` times.
void LacoEscolha(const void *contexto, std::int64_t voltas);

} // namespace qzp::bench
