#include "QZPravelo01.hpp"
#include "tests/formas_comparacao.h"
#include "tests/nativo/alocador_teste.h"
#include "version/compara.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using qzp::Unidade;
using QZPravelo01::Texto;

int32_t Contagem(const Texto &texto)
{
    return texto.Referencia() ? QZP_CabecalhoDoTexto(texto.Referencia())->Contagem : 0;
}

TEST(Comparacao, Casos)
{
    qzp::teste::ComparaEmCadaForma([](const qzp::teste::CasoComparacao &caso, Unidade *referencia,
                                      Unidade *banco, const std::string &onde) {
        const std::size_t antes = qzp::teste::AlocacoesPedidas();
        EXPECT_EQ(qzp::VersaoBancoEhMenor(referencia, banco), caso.menor) << onde;
        EXPECT_EQ(qzp::teste::AlocacoesPedidas(), antes) << "the comparison allocates";
    });
}

TEST(Comparacao, MesmoTextoDuasVezesEhIgual)
{
    const Texto texto(u"1.0");
    EXPECT_FALSE(qzp::VersaoBancoEhMenor(texto.Referencia(), texto.Referencia()));
    EXPECT_EQ(Contagem(texto), 1);
}

TEST(Comparacao, TextosConstantesNaoSaoContados)
{
    // A constant lives in read-only storage: a write to its count would fault.
    static constexpr auto dois = qzp::Constante(u"2.0");
    static constexpr auto um = qzp::Constante(u"1.9");
    EXPECT_TRUE(qzp::VersaoBancoEhMenor(dois.Texto(), um.Texto()));
    EXPECT_FALSE(qzp::VersaoBancoEhMenor(um.Texto(), dois.Texto()));
    EXPECT_EQ(dois.cabecalho.Contagem, QZP_CONTAGEM_CONSTANTE);
}

// Units in a block of exactly their size, with no zero unit after them, so
// that AddressSanitizer reports any read at or past the end.
std::unique_ptr<Unidade[]> Unidades(std::size_t n, Unidade valor)
{
    std::unique_ptr<Unidade[]> unidades(new Unidade[n]);
    for (std::size_t i = 0; i < n; ++i)
        unidades[i] = valor;
    return unidades;
}

TEST(Comparacao, PrimeiraDiferencaEmCadaPosicaoDeCadaComprimento)
{
    // Covers the unit-by-unit path, each vector block and the overlapping
    // tail, with the difference in the low and in the high byte.
    for (std::size_t n = 0; n <= 70; ++n) {
        for (std::size_t p = 0; p <= n; ++p) {
            for (const Unidade diferente : {Unidade{0x0031}, Unidade{0x3130}}) {
                auto a = Unidades(n, 0x3131);
                auto b = Unidades(n, 0x3131);
                if (p < n)
                    b[p] = diferente;
                ASSERT_EQ(qzp::PrimeiraDiferenca(a.get(), b.get(), n), p)
                    << "n=" << n << " p=" << p;
            }
        }
    }
}

TEST(Comparacao, DecideAPrimeiraDiferencaComoUnidadeSemSinal)
{
    // Pairs of units, the first sorting before the second, that a byte-wise
    // or a signed comparison orders the wrong way round.
    struct Par {
        Unidade menor;
        Unidade maior;
    };
    const Par pares[] = {{0x0031, 0x0032}, {0x00FF, 0x0100}, {0x7FFF, 0x8000}, {0x0000, 0xFFFF}};
    // Every length and position that the unit-by-unit path, the first block,
    // the four-block steps, the single blocks and the overlapping tail reach.
    // A second difference at the end, the other way round, must not decide.
    for (std::size_t n = 1; n <= 70; ++n) {
        for (std::size_t p = 0; p < n; ++p) {
            for (const Par &par : pares) {
                std::u16string menor(n, u'1');
                std::u16string maior(n, u'1');
                menor[p] = static_cast<char16_t>(par.menor);
                maior[p] = static_cast<char16_t>(par.maior);
                if (p + 1 < n) {
                    menor[n - 1] = static_cast<char16_t>(par.maior);
                    maior[n - 1] = static_cast<char16_t>(par.menor);
                }
                const Texto a(menor);
                const Texto b(maior);
                ASSERT_TRUE(qzp::VersaoBancoEhMenor(b.Referencia(), a.Referencia()))
                    << "n=" << n << " p=" << p << " unit " << par.menor;
                ASSERT_FALSE(qzp::VersaoBancoEhMenor(a.Referencia(), b.Referencia()))
                    << "n=" << n << " p=" << p << " unit " << par.menor;
            }
        }
    }
}

TEST(Comparacao, TextosLongos)
{
    // 0x10000 units and more: a difference far down, and equal texts.
    constexpr std::size_t n = 0x10000 + 5;
    std::u16string longo(n, u'7');
    const Texto referencia(longo);
    longo[n - 2] = u'6';
    const Texto banco(longo);
    EXPECT_TRUE(qzp::VersaoBancoEhMenor(referencia.Referencia(), banco.Referencia()));
    EXPECT_FALSE(qzp::VersaoBancoEhMenor(banco.Referencia(), referencia.Referencia()));
    const Texto copia(banco);
    const Texto igual(banco.Copia());
    EXPECT_FALSE(qzp::VersaoBancoEhMenor(igual.Referencia(), banco.Referencia()));
}

} // namespace
