// Where texts live: the memory every module of the process can release.
#pragma once

#include <cstddef>

namespace qzp {

// nullptr when memory runs out.
void *AlocaBloco(std::size_t bytes) noexcept;
void LiberaBloco(void *bloco) noexcept;

} // namespace qzp
