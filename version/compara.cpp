#include "version/compara.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__i386__) || defined(__x86_64__)
#error "SSE2 is the processor floor on x86: build with -msse2"
#endif

namespace qzp {

namespace {

#if defined(__SSE2__)
// Units in one vector.
constexpr std::size_t Bloco = 8;

__m128i Carrega(const Unidade *texto, std::size_t i) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(texto + i));
}

// Where the units of the block at `i` are equal, as a vector of 16-bit lanes.
__m128i Iguais(const Unidade *a, const Unidade *b, std::size_t i) noexcept
{
    return _mm_cmpeq_epi16(Carrega(a, i), Carrega(b, i));
}

// The units of the block at `i` that differ, as a mask of byte pairs.
unsigned Diferentes(const Unidade *a, const Unidade *b, std::size_t i) noexcept
{
    return static_cast<unsigned>(_mm_movemask_epi8(Iguais(a, b, i))) ^ 0xFFFFu;
}

// Four blocks from `i` at once: their equalities folded into one mask.
bool QuatroIguais(const Unidade *a, const Unidade *b, std::size_t i) noexcept
{
    const __m128i iguais =
        _mm_and_si128(_mm_and_si128(Iguais(a, b, i), Iguais(a, b, i + Bloco)),
                      _mm_and_si128(Iguais(a, b, i + 2 * Bloco), Iguais(a, b, i + 3 * Bloco)));
    return _mm_movemask_epi8(iguais) == 0xFFFF;
}

// The block that holds the first difference, and its mask of differing
// units; a mask of 0 when the first `n` units (at least one block) are equal.
struct BlocoDiferente {
    std::size_t inicio;
    unsigned diferentes;
};

[[gnu::always_inline]] inline BlocoDiferente Procura(const Unidade *a, const Unidade *b,
                                                     std::size_t n) noexcept
{
    // The first block on its own: short texts, the common case, differ or
    // end in it.
    if (const unsigned m = Diferentes(a, b, 0); m != 0 || n == Bloco)
        return {0, m};
    std::size_t i = Bloco;
    // 32 units a step while all are equal; then the block that differs, or
    // the whole blocks left.
    while (i + 4 * Bloco <= n && QuatroIguais(a, b, i))
        i += 4 * Bloco;
    for (; i + Bloco <= n; i += Bloco)
        if (const unsigned m = Diferentes(a, b, i); m != 0)
            return {i, m};
    // The tail: one last block that overlaps the one before, ending exactly
    // at n, so that no load crosses the texts' ends.
    if (i < n)
        return {n - Bloco, Diferentes(a, b, n - Bloco)};
    return {n, 0};
}

std::size_t Posicao(const BlocoDiferente &bloco) noexcept
{
    return bloco.inicio + static_cast<std::size_t>(__builtin_ctz(bloco.diferentes)) / 2;
}

// Whether `a` holds the smaller unit at the block's first difference, both
// read as unsigned 16-bit numbers: offset by 0x8000, the signed comparison
// orders them as unsigned ones. Decided from the vectors already loaded.
bool MenorNoBloco(const Unidade *a, const Unidade *b, const BlocoDiferente &bloco) noexcept
{
    const __m128i deslocamento = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i x = _mm_xor_si128(Carrega(a, bloco.inicio), deslocamento);
    const __m128i y = _mm_xor_si128(Carrega(b, bloco.inicio), deslocamento);
    const auto menores = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi16(x, y)));
    return (menores & bloco.diferentes & (0u - bloco.diferentes)) != 0;
}
#endif

std::size_t UnidadePorUnidade(const Unidade *a, const Unidade *b, std::size_t n) noexcept
{
    std::size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

} // namespace

std::size_t PrimeiraDiferenca(const Unidade *a, const Unidade *b, std::size_t n) noexcept
{
#if defined(__SSE2__)
    if (n >= Bloco) {
        const BlocoDiferente bloco = Procura(a, b, n);
        return bloco.diferentes ? Posicao(bloco) : n;
    }
#endif
    return UnidadePorUnidade(a, b, n);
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
    // The first unit that differs decides, as an unsigned 16-bit number.
#if defined(__SSE2__)
    // Texts shorter than one block never enter the vector path.
    if (n >= Bloco) {
        const BlocoDiferente bloco = Procura(banco, referencia, n);
        if (bloco.diferentes)
            return MenorNoBloco(banco, referencia, bloco);
        return nb < nr;
    }
#endif
    const std::size_t i = UnidadePorUnidade(banco, referencia, n);
    if (i < n)
        return banco[i] < referencia[i];
    return nb < nr;
}

} // namespace qzp
