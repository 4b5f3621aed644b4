#include "QZPravelo01.hpp"
#include "frame/texto.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qzp::Unidade;
using QZPravelo01::Texto;

int32_t Contagem(Unidade *texto)
{
    return QZP_CabecalhoDoTexto(texto)->Contagem;
}

TEST(Texto, NovoTextoTemUmaReferenciaEUnidadeZero)
{
    Unidade *texto = qzp::NovoTexto(3);
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(Contagem(texto), 1);
    EXPECT_EQ(qzp::Comprimento(texto), 3U);
    EXPECT_EQ(texto[3], 0);
    qzp::DevolveReferencia(texto);
}

TEST(Texto, ComprimentoSemRepresentacaoNaoAloca)
{
    EXPECT_EQ(qzp::NovoTexto(0), nullptr);
    EXPECT_EQ(qzp::NovoTexto(std::size_t{INT32_MAX} + 1), nullptr);
    EXPECT_EQ(qzp::NovoTexto(SIZE_MAX), nullptr);
}

TEST(Texto, NuloEhOTextoVazio)
{
    EXPECT_EQ(qzp::Comprimento(nullptr), 0U);
    qzp::TomaReferencia(nullptr);
    qzp::DevolveReferencia(nullptr);
    const qzp::Referencia emprestado(nullptr);
    EXPECT_EQ(emprestado.Texto(), nullptr);
}

TEST(Texto, ReferenciaDevolveNaSaida)
{
    Texto texto(u"abc");
    {
        const qzp::Referencia emprestado(texto.Referencia());
        EXPECT_EQ(Contagem(texto.Referencia()), 2);
    }
    EXPECT_EQ(Contagem(texto.Referencia()), 1);
}

TEST(Texto, UltimaReferenciaDoHospedeLiberadaPelaBiblioteca)
{
    // A text the host made, released by the library: AddressSanitizer sees
    // a leak or a double free if either side gets it wrong.
    const Unidade unidades[] = {u'x', u'y', u'z'};
    Unidade *texto = QZP_CriaTexto(unidades, 3);
    ASSERT_NE(texto, nullptr);
    qzp::DevolveReferencia(texto);
}

TEST(Texto, AtribuiSubstituiEDevolveOAntigoUmaVez)
{
    Texto antigo(u"antigo");
    Unidade *variavel = QZP_ReferenciaTexto(antigo.Referencia());
    ASSERT_EQ(Contagem(antigo.Referencia()), 2);

    Unidade *novo = qzp::NovoTexto(1);
    ASSERT_NE(novo, nullptr);
    novo[0] = u'n';
    qzp::AtribuiTexto(&variavel, novo);
    EXPECT_EQ(variavel, novo);
    EXPECT_EQ(Contagem(antigo.Referencia()), 1);
    EXPECT_EQ(Contagem(novo), 1);

    qzp::AtribuiTexto(&variavel, nullptr);
    EXPECT_EQ(variavel, nullptr);
}

TEST(Texto, ConstanteNuncaEhContadaNemLiberada)
{
    static constexpr auto constante = qzp::Constante(u"c\u00EDrculo");
    Unidade *texto = constante.Texto();
    EXPECT_EQ(qzp::Comprimento(texto), 7U);
    EXPECT_EQ(texto[1], 0x00ED);
    EXPECT_EQ(texto[7], 0);
    qzp::TomaReferencia(texto);
    qzp::DevolveReferencia(texto);
    qzp::DevolveReferencia(texto);
    EXPECT_EQ(Contagem(texto), QZP_CONTAGEM_CONSTANTE);

    Unidade *variavel = texto;
    qzp::AtribuiTexto(&variavel, nullptr);
    EXPECT_EQ(Contagem(texto), QZP_CONTAGEM_CONSTANTE);
}

} // namespace
