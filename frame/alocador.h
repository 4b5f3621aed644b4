// Where texts live: the memory every module of the process that follows the
// rule of QZPravelo01.h can release. The rule may look at the module that
// called an export, so every block is made and freed for a caller.
#pragma once

#include <cstddef>

namespace qzp {

// The return address of the call into an export: it lies in the module that
// called, whose imports may decide where its texts live.
using Chamador = const void *;

// nullptr when memory runs out.
void *AlocaBloco(std::size_t bytes, Chamador chamador) noexcept;
// A block the allocator refuses is left as it is; nothing is raised.
void LiberaBloco(void *bloco, Chamador chamador) noexcept;

#if defined(_WIN32)
// At process attach, before any export can run: the program's answer, and,
// when the program does not import borlndmm.dll, the loader's notifications
// of loads and unloads, by which the callers' answers are kept. Only reads
// memory and resolves addresses: nothing in borlndmm.dll is called, which
// may not have started yet.
void EscolheAlocador() noexcept;
// At process detach: stops the notifications, unless the process is ending,
// when the loader sends none and nothing may be called.
void EncerraAlocador(bool processoTermina) noexcept;
#endif

} // namespace qzp
