// Where texts live: the memory every module of the process can release.
#pragma once

#include <cstddef>

namespace qzp {

// nullptr when memory runs out.
void *AlocaBloco(std::size_t bytes) noexcept;
// A block the allocator refuses is left as it is; nothing is raised.
void LiberaBloco(void *bloco) noexcept;

#if defined(_WIN32)
// Chooses, once, at process attach and before any export can run, where
// texts live in this process: borlndmm.dll's SysGetMem and SysFreeMem when
// the program imports that module (a program built with ShareMem), the
// process heap otherwise; the rule is the header's, so the helpers hosts
// compile choose alike. Only reads memory and resolves two addresses: it
// calls nothing in borlndmm.dll, which may not have started yet.
void EscolheAlocador() noexcept;
#endif

} // namespace qzp
