// The tests' allocator: malloc and free, and a way to make the next
// allocations fail.
#pragma once

namespace qzp::teste {

// While one lives, allocations fail from the `apos`-th one on (0: the next).
struct FalhaDeAlocacao {
    explicit FalhaDeAlocacao(int apos);
    ~FalhaDeAlocacao();
    FalhaDeAlocacao(const FalhaDeAlocacao &) = delete;
    FalhaDeAlocacao &operator=(const FalhaDeAlocacao &) = delete;
};

} // namespace qzp::teste
