#include "frame/alocador.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace qzp {

// On Windows the process heap: host and library share it without a companion
// memory-manager module, and a block outlives the module that made it.
void *AlocaBloco(std::size_t bytes) noexcept
{
#if defined(_WIN32)
    return HeapAlloc(GetProcessHeap(), 0, bytes);
#else
    return std::malloc(bytes);
#endif
}

void LiberaBloco(void *bloco) noexcept
{
#if defined(_WIN32)
    HeapFree(GetProcessHeap(), 0, bloco);
#else
    std::free(bloco);
#endif
}

} // namespace qzp
