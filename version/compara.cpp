#include "version/compara.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__i386__) || defined(__x86_64__)
#error "SSE2 is the processor floor on x86: build with -msse2"
#endif

namespace qzp {

namespace {

#if defined(__SSE2__)
// The units of one block of 8 that differ, as a mask of byte pairs.
inline unsigned Diferentes(const Unidade *a, const Unidade *b, std::size_t i) noexcept
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(x, y))) ^ 0xFFFFu;
}

inline std::size_t Posicao(std::size_t i, unsigned mascara) noexcept
{
    return i + static_cast<std::size_t>(__builtin_ctz(mascara)) / 2;
}
#endif

} // namespace

std::size_t PrimeiraDiferenca(const Unidade *a, const Unidade *b, std::size_t n) noexcept
{
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t bloco = 8;
    // Short texts, the common case, never enter the vector path.
    if (n >= bloco) {
        for (; i + 2 * bloco <= n; i += 2 * bloco) {
            const unsigned m0 = Diferentes(a, b, i);
            const unsigned m1 = Diferentes(a, b, i + bloco);
            if ((m0 | m1) != 0)
                return m0 != 0 ? Posicao(i, m0) : Posicao(i + bloco, m1);
        }
        if (i + bloco <= n) {
            if (const unsigned m = Diferentes(a, b, i); m != 0)
                return Posicao(i, m);
            i += bloco;
        }
        // The tail: one last block that overlaps the one before, ending
        // exactly at n, so that no load crosses the texts' ends.
        if (i < n) {
            i = n - bloco;
            if (const unsigned m = Diferentes(a, b, i); m != 0)
                return Posicao(i, m);
        }
        return n;
    }
#endif
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

bool VersaoBancoEhMenor(Unidade *referencia, Unidade *banco) noexcept
{
    const Referencia r(referencia);
    const Referencia b(banco);
    if (referencia == banco)
        return false;
    const std::size_t nr = Comprimento(referencia);
    const std::size_t nb = Comprimento(banco);
    const std::size_t n = nb < nr ? nb : nr;
    const std::size_t i = PrimeiraDiferenca(banco, referencia, n);
    if (i < n)
        return banco[i] < referencia[i];
    return nb < nr;
}

} // namespace qzp
