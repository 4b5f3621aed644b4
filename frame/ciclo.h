// The library's one piece of state, and the calls that open and close a
// host's use of it.
#pragma once

#include <atomic>
#include <cstdint>

namespace qzp {

// The loader's notification codes.
inline constexpr int32_t DesanexaProcesso = 0;
inline constexpr int32_t AnexaProcesso = 1;
inline constexpr int32_t AnexaFio = 2;
inline constexpr int32_t DesanexaFio = 3;

// False from load until the first Inicializa. Nothing decides anything by it.
// Relaxed atomic: any thread may call Inicializa, and a plain bool written
// from two threads would be a data race.
extern std::atomic<bool> Inicializado;

void TrataEventoDLL(int32_t codigo) noexcept;
void Inicializa() noexcept;
// Undoes nothing: there is nothing the library holds to give back.
void Finaliza() noexcept;

} // namespace qzp
