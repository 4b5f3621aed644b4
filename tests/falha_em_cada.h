// The driver of the out-of-memory tests: allocation 0 made to fail, then 1,
// and so on, until the call needs no more. Each test brings its own way to
// make an allocation fail (the native tests' allocator, or the DLL's import
// of HeapAlloc), and checks what a failed call left.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace qzp::teste {

// What one try gave: whether the call succeeded, and how many allocations it
// asked for.
struct Tentativa {
    bool feita;
    std::size_t pedidas;
};

// Calls `tenta(falha, onde)` for falha = 0, 1, ... until a try succeeds; onde
// names the try for the test's messages. A try that succeeds must have asked
// for no more allocations than it was let make: one more went unreported.
// Returns the points at which a failure was reported: at least one.
template <class Tenta> int FalhaEmCadaAlocacao(Tenta tenta)
{
    int pontos = 0;
    for (int falha = 0;; ++falha) {
        // Not SCOPED_TRACE: under Wine, on its first use it starts a thread of
        // its own, whose blocks come and go while a test counts them.
        const std::string onde = "allocation " + std::to_string(falha) + " fails";
        const Tentativa tentativa = tenta(falha, onde);
        if (tentativa.feita) {
            EXPECT_LE(tentativa.pedidas, static_cast<std::size_t>(falha))
                << onde << ": a failed allocation went unreported";
            break;
        }
        ++pontos;
        if (falha >= 100) {
            ADD_FAILURE() << "never succeeds";
            break;
        }
    }
    EXPECT_GE(pontos, 1) << "allocates nothing";
    return pontos;
}

} // namespace qzp::teste
