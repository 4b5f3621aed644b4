// borlndmm.dll's own pair, which the version line through it is held to,
// for the programs whose texts live there. Needs the header's choice of
// allocator, which a program that names its own (ajudantes_diretos.cpp)
// leaves out.
#pragma once

#include "QZPravelo01.h"
#include "QZPravelo01Interno.h"
#include "bench/win32/medida.h"

#include <cstddef>
#include <cstdint>

namespace qzp::bench {

// borlndmm.dll's two entries, in its convention (the header's types), called
// through the addresses GetProcAddress gives, for blocks of `bytes`.
struct ParDoBorlndmm {
    QZPI_PFN_Obtem obtem;
    QZPI_PFN_Libera libera;
    std::intptr_t bytes;
};

inline void *Obtem(const ParDoBorlndmm &par)
{
    return Opaco(par.obtem)(Opaco(par.bytes));
}

inline void Libera(const ParDoBorlndmm &par, void *bloco)
{
    Consome(Opaco(par.libera)(Opaco(bloco)));
}

// The loaded borlndmm.dll's pair.
inline ParDoBorlndmm ParDe(HMODULE borlndmm, std::size_t bytes)
{
    return {Resolve<QZPI_PFN_Obtem>(borlndmm, "@Borlndmm@SysGetMem$qqri"),
            Resolve<QZPI_PFN_Libera>(borlndmm, "@Borlndmm@SysFreeMem$qqrpv"),
            static_cast<std::intptr_t>(bytes)};
}

} // namespace qzp::bench
