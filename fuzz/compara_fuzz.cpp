// The comparison against a plain model, on two texts of any length and any
// units that the input describes. Random bytes seldom give two texts a long
// run of equal units, where the search by blocks has its work, so the second
// text is made from a prefix of the first and units of its own, and the
// first may repeat its units to pass 0x10000.
#include "frame/texto.h"
#include "fuzz/confere.h"
#include "tests/nativo/alocador_teste.h"
#include "tests/textos.h"
#include "version/compara.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string_view>
#include <vector>

namespace {

using qzp::Unidade;
using qzp::teste::Forma;
using qzp::teste::TextoDeTeste;
using Unidades = std::vector<Unidade>;

// The model: unit by unit, as unsigned numbers; at the end the shorter first.
std::size_t DiferencaModelo(const Unidades &a, const Unidades &b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

bool MenorModelo(const Unidades &referencia, const Unidades &banco)
{
    const std::size_t i = DiferencaModelo(banco, referencia);
    if (i < banco.size() && i < referencia.size())
        return banco[i] < referencia[i];
    return banco.size() < referencia.size();
}

Unidades LeUnidades(FuzzedDataProvider &entrada, std::size_t quantas)
{
    Unidades unidades(quantas);
    for (Unidade &unidade : unidades)
        unidade = entrada.ConsumeIntegral<Unidade>();
    return unidades;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, std::size_t tamanho)
{
    FuzzedDataProvider entrada(dados, tamanho);
    const auto forma = entrada.ConsumeIntegral<uint8_t>();
    // One input in eight repeats its units: long texts are slow to compare,
    // and most of the paths lie in short ones.
    const std::size_t repeticoes =
        (forma & 0x1C) == 0x1C ? entrada.ConsumeIntegralInRange<std::size_t>(1, 0x400) : 1;
    const std::size_t quantas = entrada.remaining_bytes() / sizeof(Unidade);
    const Unidades base =
        LeUnidades(entrada, entrada.ConsumeIntegralInRange<std::size_t>(0, quantas));

    Unidades a;
    for (std::size_t r = 0; r < repeticoes && a.size() + base.size() <= MaiorComprimento; ++r)
        a.insert(a.end(), base.begin(), base.end());
    const auto corte = entrada.ConsumeIntegralInRange<std::size_t>(0, a.size());
    Unidades b(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(corte));
    const Unidades cauda = LeUnidades(entrada, entrada.remaining_bytes() / sizeof(Unidade));
    b.insert(b.end(), cauda.begin(), cauda.end());

    // Each text in any form: exact-size ones end where their units do, so
    // that AddressSanitizer sees any read past the end.
    const auto comoTexto = [](const Unidades &u, unsigned bits) {
        return TextoDeTeste(
            std::u16string_view(reinterpret_cast<const char16_t *>(u.data()), u.size()),
            qzp::teste::Formas[bits % std::size(qzp::teste::Formas)]);
    };
    const TextoDeTeste ta = comoTexto(a, forma & 3u);
    const TextoDeTeste tb = comoTexto(b, (forma >> 5) & 3u);
    CONFERE(qzp::VersaoBancoEhMenor(ta.Referencia(), tb.Referencia(),
                                    qzp::teste::ChamadorDoTeste) == MenorModelo(a, b));
    CONFERE(qzp::VersaoBancoEhMenor(tb.Referencia(), ta.Referencia(),
                                    qzp::teste::ChamadorDoTeste) == MenorModelo(b, a));
    CONFERE(
        !qzp::VersaoBancoEhMenor(ta.Referencia(), ta.Referencia(), qzp::teste::ChamadorDoTeste));
    CONFERE(ta.ComoEstava() && tb.ComoEstava());
    return 0;
}
