// The tests' allocator: malloc and free, a way to make allocations fail, and
// counts to see what the library allocated.
#pragma once

#include "frame/alocador.h"

#include <cstddef>
#include <functional>

namespace qzp::teste {

// The caller the tests hand the library's calls, as an export hands its
// return address; and the callers the last allocation and the last free in
// this thread were made for, to see that a block is made or freed for the
// call's caller.
inline constexpr char MarcaDoChamador = 0;
inline const Chamador ChamadorDoTeste = &MarcaDoChamador;
Chamador ChamadorDaAlocacao();
Chamador ChamadorDaLiberacao();

// While one lives, allocations in this thread fail from the `apos`-th one on
// (0: the next), or as `falha` answers for each one in turn.
struct FalhaDeAlocacao {
    explicit FalhaDeAlocacao(int apos);
    explicit FalhaDeAlocacao(std::function<bool()> falha);
    ~FalhaDeAlocacao();
    FalhaDeAlocacao(const FalhaDeAlocacao &) = delete;
    FalhaDeAlocacao &operator=(const FalhaDeAlocacao &) = delete;

    std::function<bool()> decide;
};

// Allocations asked for in this thread, the failed ones included.
std::size_t AlocacoesPedidas();

// Blocks allocated less blocks freed, over every thread. A host's text that
// the library frees counts one less: compare it before and after a call.
std::ptrdiff_t BlocosVivos();

} // namespace qzp::teste
