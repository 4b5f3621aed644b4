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
constexpr std::size_t Largura = 8;

__m128i Carrega(const Unidade *texto, std::size_t i) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(texto + i));
}

// Where the units of the vector at `i` are equal, as a vector of 16-bit lanes.
__m128i Iguais(const Unidade *a, const Unidade *b, std::size_t i) noexcept
{
    return _mm_cmpeq_epi16(Carrega(a, i), Carrega(b, i));
}

// The units of the vector at `i` that differ, as a mask of byte pairs.
unsigned Diferentes(const Unidade *a, const Unidade *b, std::size_t i) noexcept
{
    return static_cast<unsigned>(_mm_movemask_epi8(Iguais(a, b, i))) ^ 0xFFFFu;
}

// Four vectors from `i` at once: their equalities folded into one mask.
bool QuatroIguais(const Unidade *a, const Unidade *b, std::size_t i) noexcept
{
    const __m128i iguais =
        _mm_and_si128(_mm_and_si128(Iguais(a, b, i), Iguais(a, b, i + Largura)),
                      _mm_and_si128(Iguais(a, b, i + 2 * Largura), Iguais(a, b, i + 3 * Largura)));
    return _mm_movemask_epi8(iguais) == 0xFFFF;
}

// The vector of units that holds the first difference, and its mask of
// differing units; a mask of 0 when the first `n` units (at least one vector)
// are equal.
struct VetorDiferente {
    std::size_t inicio;
    unsigned diferentes;
};

[[gnu::always_inline]] inline VetorDiferente Procura(const Unidade *a, const Unidade *b,
                                                     std::size_t n) noexcept
{
    // The first vector on its own: short texts, the common case, differ or
    // end in it.
    if (const unsigned m = Diferentes(a, b, 0); m != 0 || n == Largura)
        return {0, m};
    std::size_t i = Largura;
    // 32 units a step while all are equal; then the vector that differs, or
    // the whole vectors left.
    while (i + 4 * Largura <= n && QuatroIguais(a, b, i))
        i += 4 * Largura;
    for (; i + Largura <= n; i += Largura)
        if (const unsigned m = Diferentes(a, b, i); m != 0)
            return {i, m};
    // The tail: one last vector that overlaps the one before, ending exactly
    // at n, so that no load crosses the texts' ends.
    if (i < n)
        return {n - Largura, Diferentes(a, b, n - Largura)};
    return {n, 0};
}

// Whether `a` holds the smaller unit at the vector's first difference, both
// read as unsigned 16-bit numbers: b - a, saturated at zero, is non-zero
// exactly where a < b. Decided from the vectors already loaded, with no
// constant to load.
bool MenorNoVetor(const Unidade *a, const Unidade *b, const VetorDiferente &vetor) noexcept
{
    const __m128i excesso = _mm_subs_epu16(Carrega(b, vetor.inicio), Carrega(a, vetor.inicio));
    const unsigned menores =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(excesso, _mm_setzero_si128()))) ^
        0xFFFFu;
    // The first differing unit alone decides: its lowest set bit, which
    // d & -d keeps of the mask d (two's complement flips every bit above it).
    return (menores & vetor.diferentes & (0u - vetor.diferentes)) != 0;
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

bool VersaoBancoEhMenor(QZP_Texto VersaoReferencia, QZP_Texto VersaoBanco,
                        Chamador chamador) noexcept
{
    const Emprestimo emprestadaReferencia(VersaoReferencia, chamador);
    const Emprestimo emprestadoBanco(VersaoBanco, chamador);
    if (VersaoReferencia == VersaoBanco)
        return false;
    const std::size_t nr = Comprimento(VersaoReferencia);
    const std::size_t nb = Comprimento(VersaoBanco);
    const Unidade *referencia = Unidades(VersaoReferencia);
    const Unidade *banco = Unidades(VersaoBanco);
    const std::size_t n = nb < nr ? nb : nr;
    // The first unit that differs decides, as an unsigned 16-bit number.
#if defined(__SSE2__)
    // Texts shorter than one vector never enter the vector path.
    if (n >= Largura) {
        const VetorDiferente vetor = Procura(banco, referencia, n);
        if (vetor.diferentes)
            return MenorNoVetor(banco, referencia, vetor);
        return nb < nr;
    }
#endif
    const std::size_t i = UnidadePorUnidade(banco, referencia, n);
    if (i < n)
        return banco[i] < referencia[i];
    return nb < nr;
}

} // namespace qzp
