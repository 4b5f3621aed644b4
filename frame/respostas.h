// The answers the allocator keeps: which allocator serves the callers at a
// range of addresses, an image or a region of memory. Kept without a lock,
// since the library takes none: a slot is claimed with a compare-and-swap
// and read under its sequence number. The loader's notifications drop the
// answers an unload or a load makes stale.
#pragma once

#include <cstdint>

namespace qzp::respostas {

// One answer: the callers in [Inicio, Fim) use the allocator `Valor`, two
// pointers that the answer's maker and reader agree on; the
// module that allocator lives in spans [InicioDono, FimDono) (0, 0 for the
// process heap, which never unloads).
struct Resposta {
    std::uintptr_t Inicio, Fim;
    std::uintptr_t InicioDono, FimDono;
    const void *Valor[2];
};

// The allocator of the kept answer for a caller at `endereco`, if any:
// only the range and the allocator are read, on every call that looks.
bool Procura(std::uintptr_t endereco, const void *(&valor)[2]) noexcept;

// Taken before an answer is worked out, and given to Guarda: an answer
// worked out while the loader loaded or unloaded something is not kept.
std::uint32_t Geracao() noexcept;

// Keeps an answer, unless the loader changed the process since `geracao`
// or no slot is free this moment; the oldest answer makes way.
void Guarda(const Resposta &resposta, std::uint32_t geracao) noexcept;

// The loader loaded or unloaded an image at [inicio, fim): every answer
// whose range or whose allocator's module overlaps it is dropped.
void Descarta(std::uintptr_t inicio, std::uintptr_t fim) noexcept;

} // namespace qzp::respostas
