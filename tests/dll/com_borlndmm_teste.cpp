// A C++ host whose program imports borlndmm.dll (the tests' stand-in), as a
// program built with ShareMem does: the DLL makes and frees its texts there,
// and so do the header's helpers and the C++ Texto, so that each side frees
// what the other made and the stand-in refuses nothing.
#include "QZPravelo01.hpp"
#include "substituto.h"
#include "tests/dll/sem_memoria.h"
#include "tests/linha_de_versao.h"
#include "tests/textos.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using QZPravelo01::Texto;

struct Contas {
    int32_t feitos;
    int32_t liberados;
    int32_t recusados;
    intptr_t bytes;
};

Contas Agora()
{
    return {SubstitutoFeitos(), SubstitutoLiberados(), SubstitutoRecusados(),
            SubstitutoBytesEmUso()};
}

// What a group of calls made and freed in the stand-in, and that it refused
// nothing and kept no byte.
class ComBorlndmm : public ::testing::Test {
  protected:
    void SetUp() override { antes_ = Agora(); }
    void TearDown() override
    {
        const Contas depois = Agora();
        EXPECT_EQ(depois.recusados, antes_.recusados) << "the stand-in refused a block";
        EXPECT_EQ(depois.feitos - antes_.feitos, depois.liberados - antes_.liberados)
            << "blocks made and not freed";
        EXPECT_EQ(depois.bytes, antes_.bytes);
    }

    [[nodiscard]] int32_t Feitos() const { return SubstitutoFeitos() - antes_.feitos; }
    [[nodiscard]] int32_t Liberados() const { return SubstitutoLiberados() - antes_.liberados; }

    Contas antes_{};
};

TEST_F(ComBorlndmm, OsTextosDoHospedeSaoDoSubstituto)
{
    {
        const Texto texto(u"2.0");
        EXPECT_EQ(Feitos(), 1) << "Texto";
        QZP_Texto c = QZP_CriaTexto(QZP_UnidadesTexto(texto.Referencia()), 3);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(Feitos(), 2) << "QZP_CriaTexto";
        QZP_LiberaTexto(&c);
        EXPECT_EQ(Liberados(), 1) << "QZP_LiberaTexto";
    }
    EXPECT_EQ(Liberados(), 2) << "~Texto";
}

TEST_F(ComBorlndmm, AsLinhasDaDllSaoDoSubstituto)
{
    const std::u16string &esperada = qzp::teste::LinhaDeVersao;
    {
        const Texto versao = QZPravelo01::VersaoPravelo01();
        EXPECT_EQ(Feitos(), 1);
        EXPECT_EQ(versao.Unidades(), esperada);
    }
    EXPECT_EQ(Liberados(), 1) << "the host frees the DLL's result";

    // The DLL frees the host's texts it replaces, counted and shared alike.
    Texto variavel(u"do hospede");
    const Texto outro(u"compartilhado");
    Texto compartilhado = outro;
    const int32_t feitos = Feitos();
    DLL_VersaoPravelo01(variavel.Variavel());
    DLL_VersaoPravelo01(compartilhado.Variavel());
    EXPECT_EQ(Feitos(), feitos + 2);
    EXPECT_EQ(Liberados(), 2) << "the DLL frees the host's last reference, and only that";
    EXPECT_EQ(qzp::teste::Contagem(outro.Referencia()), 1);
    EXPECT_EQ(variavel.Unidades(), esperada);
    EXPECT_EQ(compartilhado.Unidades(), esperada);
}

TEST_F(ComBorlndmm, ACompararNadaSeAloca)
{
    const Texto referencia(u"2.0");
    const Texto banco(u"1.9");
    const int32_t feitos = Feitos();
    EXPECT_TRUE(QZPravelo01::VersaoBancoEhMenor(referencia, banco));
    EXPECT_FALSE(QZPravelo01::VersaoBancoEhMenor(banco, referencia));
    EXPECT_EQ(Feitos(), feitos);
    EXPECT_EQ(qzp::teste::Contagem(referencia.Referencia()), 1);
}

// A nil from SysGetMem is the DLL's out-of-memory failure: the variable is
// left as it was; with memory again, the next call works.
TEST_F(ComBorlndmm, SemMemoriaNoSubstituto)
{
    const Texto antigo(u"antigo");
    Texto variavel = antigo;
    SubstitutoSemMemoria(1);
    const qzp::teste::Chamada chamada =
        qzp::teste::ChamaSobSemMemoria(&DLL_VersaoPravelo01, variavel.Variavel());
    SubstitutoSemMemoria(0);
    EXPECT_TRUE(qzp::teste::EhSemMemoria(chamada));
    EXPECT_EQ(variavel.Referencia(), antigo.Referencia());
    EXPECT_EQ(qzp::teste::Contagem(antigo.Referencia()), 2);

    DLL_VersaoPravelo01(variavel.Variavel());
    EXPECT_EQ(variavel.Unidades(), qzp::teste::LinhaDeVersao);
    EXPECT_EQ(qzp::teste::Contagem(antigo.Referencia()), 1);
}

} // namespace
