// The fuzz targets' one check: a broken property aborts with where it broke,
// which libFuzzer reports as a crash and keeps the input for.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>

// Both fuzz targets make texts up to this length: past 0x10000 units, and a
// few vector blocks more.
inline constexpr std::size_t MaiorComprimento = 0x11000;

#define CONFERE(condicao)                                                                          \
    do {                                                                                           \
        if (!(condicao)) {                                                                         \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condicao);                    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
