// The comparison against a plain model, on two texts of any length and any
// units that the input describes. Random bytes seldom give two texts a long
// run of equal units, where the search by blocks has its work, so the second
// text is made from a prefix of the first and units of its own, and the
// first may repeat its units to pass 0x10000.
#include "frame/texto.h"
#include "fuzz/confere.h"
#include "version/compara.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using qzp::Unidade;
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

// A text holding `unidades`, counted or, when `constante`, with the count of
// a constant; nullptr for none.
struct Texto {
    Texto(const Unidades &unidades, bool constante)
    {
        if (unidades.empty())
            return;
        const std::size_t bytes =
            sizeof(QZP_CabecalhoTexto) + (unidades.size() + 1) * sizeof(Unidade);
        bloco.reset(static_cast<unsigned char *>(std::malloc(bytes)));
        CONFERE(bloco != nullptr);
        auto *cabecalho = reinterpret_cast<QZP_CabecalhoTexto *>(bloco.get());
        cabecalho->Contagem = constante ? QZP_CONTAGEM_CONSTANTE : 1;
        cabecalho->Comprimento = static_cast<int32_t>(unidades.size());
        referencia = reinterpret_cast<Unidade *>(cabecalho + 1);
        std::memcpy(referencia, unidades.data(), unidades.size() * sizeof(Unidade));
        referencia[unidades.size()] = 0;
        contagem = cabecalho->Contagem;
    }
    [[nodiscard]] bool ComoEstava() const
    {
        return !referencia || QZP_CabecalhoDoTexto(referencia)->Contagem == contagem;
    }

    struct Libera {
        void operator()(unsigned char *p) const { std::free(p); }
    };
    std::unique_ptr<unsigned char, Libera> bloco;
    Unidade *referencia = nullptr;
    int32_t contagem = 0;
};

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

    const Texto ta(a, (forma & 1) != 0);
    const Texto tb(b, (forma & 2) != 0);
    CONFERE(qzp::VersaoBancoEhMenor(ta.referencia, tb.referencia) == MenorModelo(a, b));
    CONFERE(qzp::VersaoBancoEhMenor(tb.referencia, ta.referencia) == MenorModelo(b, a));
    CONFERE(!qzp::VersaoBancoEhMenor(ta.referencia, ta.referencia));
    CONFERE(ta.ComoEstava() && tb.ComoEstava());

    // The search by blocks on units in blocks of exactly their size, so that
    // AddressSanitizer sees any read past the end.
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    const std::unique_ptr<Unidade[]> ua(new Unidade[n]);
    const std::unique_ptr<Unidade[]> ub(new Unidade[n]);
    std::copy_n(a.begin(), n, ua.get());
    std::copy_n(b.begin(), n, ub.get());
    CONFERE(qzp::PrimeiraDiferenca(ua.get(), ub.get(), n) == DiferencaModelo(a, b));
    return 0;
}
