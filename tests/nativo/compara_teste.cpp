#include "QZPravelo01.hpp"
#include "tests/formas_comparacao.h"
#include "tests/nativo/alocador_teste.h"
#include "tests/textos.h"
#include "version/compara.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qzp::teste::Contagem;
using qzp::teste::Forma;
using qzp::teste::TextoDeTeste;
using QZPravelo01::Texto;

TEST(Comparacao, Casos)
{
    qzp::teste::ComparaEmCadaForma([](const qzp::teste::CasoComparacao &caso, QZP_Texto referencia,
                                      QZP_Texto banco, const std::string &onde) {
        const std::size_t antes = qzp::teste::AlocacoesPedidas();
        EXPECT_EQ(qzp::VersaoBancoEhMenor(referencia, banco, qzp::teste::ChamadorDoTeste),
                  caso.menor)
            << onde;
        EXPECT_EQ(qzp::teste::AlocacoesPedidas(), antes) << "the comparison allocates";
    });
}

TEST(Comparacao, MesmoTextoDuasVezesEhIgual)
{
    const Texto texto(u"1.0");
    EXPECT_FALSE(qzp::VersaoBancoEhMenor(texto.Referencia(), texto.Referencia(),
                                         qzp::teste::ChamadorDoTeste));
    EXPECT_EQ(Contagem(texto.Referencia()), 1);
}

TEST(Comparacao, DecideAPrimeiraDiferencaComoUnidadeSemSinal)
{
    // Pairs of units, the first sorting before the second, that a byte-wise
    // or a signed comparison orders the wrong way round, with the difference
    // in the low and in the high byte.
    struct Par {
        char16_t menor;
        char16_t maior;
    };
    const Par pares[] = {{0x0031, 0x0032}, {0x00FF, 0x0100}, {0x7FFF, 0x8000},
                         {0x0000, 0xFFFF}, {0x3130, 0x3131}, {0x0031, 0x3131}};
    // Every length and position that the unit-by-unit path, the first
    // vector, the four-vector steps, the single vectors and the overlapping
    // tail reach, on texts that end exactly where their units do, so that
    // AddressSanitizer sees any read past the end. A second difference at the
    // end, the other way round, must not decide; nor must a longer text that
    // is otherwise equal.
    for (std::size_t n = 1; n <= 70; ++n) {
        for (std::size_t p = 0; p < n; ++p) {
            for (const Par &par : pares) {
                std::u16string menor(n, u'1');
                std::u16string maior(n, u'1');
                menor[p] = par.menor;
                maior[p] = par.maior;
                if (p + 1 < n) {
                    menor[n - 1] = par.maior;
                    maior[n - 1] = par.menor;
                }
                const TextoDeTeste a(menor, Forma::TamanhoExato);
                const TextoDeTeste b(maior, Forma::TamanhoExato);
                const TextoDeTeste c(maior + u'\0', Forma::TamanhoExato);
                ASSERT_TRUE(qzp::VersaoBancoEhMenor(b.Referencia(), a.Referencia(),
                                                    qzp::teste::ChamadorDoTeste))
                    << "n=" << n << " p=" << p << " unit " << +par.menor;
                ASSERT_FALSE(qzp::VersaoBancoEhMenor(a.Referencia(), b.Referencia(),
                                                     qzp::teste::ChamadorDoTeste))
                    << "n=" << n << " p=" << p << " unit " << +par.menor;
                ASSERT_TRUE(qzp::VersaoBancoEhMenor(c.Referencia(), a.Referencia(),
                                                    qzp::teste::ChamadorDoTeste))
                    << "n=" << n << " p=" << p << " against a longer text";
            }
        }
        // Equal texts, and one a proper prefix of the other.
        const TextoDeTeste curto(std::u16string(n, u'1'), Forma::TamanhoExato);
        const TextoDeTeste igual(std::u16string(n, u'1'), Forma::TamanhoExato);
        const TextoDeTeste longo(std::u16string(n + 1, u'1'), Forma::TamanhoExato);
        ASSERT_FALSE(qzp::VersaoBancoEhMenor(curto.Referencia(), igual.Referencia(),
                                             qzp::teste::ChamadorDoTeste))
            << n;
        ASSERT_TRUE(qzp::VersaoBancoEhMenor(longo.Referencia(), curto.Referencia(),
                                            qzp::teste::ChamadorDoTeste))
            << n;
        ASSERT_FALSE(qzp::VersaoBancoEhMenor(curto.Referencia(), longo.Referencia(),
                                             qzp::teste::ChamadorDoTeste))
            << n;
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
    EXPECT_TRUE(qzp::VersaoBancoEhMenor(referencia.Referencia(), banco.Referencia(),
                                        qzp::teste::ChamadorDoTeste));
    EXPECT_FALSE(qzp::VersaoBancoEhMenor(banco.Referencia(), referencia.Referencia(),
                                         qzp::teste::ChamadorDoTeste));
    const Texto igual(banco.Copia());
    EXPECT_FALSE(qzp::VersaoBancoEhMenor(igual.Referencia(), banco.Referencia(),
                                         qzp::teste::ChamadorDoTeste));
}

} // namespace
