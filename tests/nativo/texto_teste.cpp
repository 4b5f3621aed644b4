#include "QZPravelo01.hpp"
#include "frame/texto.h"
#include "tests/casos_comparacao.h"
#include "tests/nativo/alocador_teste.h"
#include "tests/textos.h"

#include <gtest/gtest.h>

#include <compare>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>

namespace {

using qzp::teste::Contagem;

// The record every host relies on, byte for byte: code page and element
// size first, the count at reference - 8 and the length at reference - 4 on
// both bitnesses, four zero bytes in front on 64-bit.
TEST(Texto, RegistroDoTexto)
{
    constexpr std::size_t tamanho = sizeof(void *) == 8 ? 16 : 12;
    static_assert(sizeof(QZP_CabecalhoTexto) == tamanho);
    static_assert(offsetof(QZP_CabecalhoTexto, PaginaDeCodigo) == tamanho - 12);
    static_assert(offsetof(QZP_CabecalhoTexto, TamanhoDoElemento) == tamanho - 10);
    static_assert(offsetof(QZP_CabecalhoTexto, Contagem) == tamanho - 8);
    static_assert(offsetof(QZP_CabecalhoTexto, Comprimento) == tamanho - 4);

    const QZP_Texto texto = qzp::NovoTexto(3, qzp::teste::ChamadorDoTeste);
    ASSERT_NE(texto, nullptr);
    const auto *bytes = reinterpret_cast<const unsigned char *>(texto);
    int32_t contagem = 0;
    int32_t comprimento = 0;
    uint16_t pagina = 0;
    uint16_t elemento = 0;
    std::memcpy(&pagina, bytes - 12, 2);
    std::memcpy(&elemento, bytes - 10, 2);
    std::memcpy(&contagem, bytes - 8, 4);
    std::memcpy(&comprimento, bytes - 4, 4);
    EXPECT_EQ(pagina, 1200);
    EXPECT_EQ(elemento, 2);
    EXPECT_EQ(contagem, 1);
    EXPECT_EQ(comprimento, 3);
    if (tamanho == 16) {
        const unsigned char zeros[4] = {};
        EXPECT_EQ(std::memcmp(bytes - 16, zeros, 4), 0);
    }
    EXPECT_EQ(QZP_UnidadesTexto(texto)[3], 0) << "the zero unit after the last";
    qzp::DevolveReferencia(texto, qzp::teste::ChamadorDoTeste);
}

TEST(Texto, ComprimentoSemRepresentacaoNaoAloca)
{
    EXPECT_EQ(qzp::NovoTexto(0, qzp::teste::ChamadorDoTeste), nullptr);
    EXPECT_EQ(qzp::NovoTexto(std::size_t{INT32_MAX} + 1, qzp::teste::ChamadorDoTeste), nullptr);
    EXPECT_EQ(qzp::NovoTexto(SIZE_MAX, qzp::teste::ChamadorDoTeste), nullptr);
}

TEST(Texto, NuloEhOTextoVazio)
{
    EXPECT_EQ(qzp::Comprimento(nullptr), 0U);
    EXPECT_EQ(QZP_UnidadesTexto(nullptr), nullptr);
    QZP_ReferenciaTexto(nullptr);
    qzp::DevolveReferencia(nullptr, qzp::teste::ChamadorDoTeste);
    const qzp::Emprestimo emprestado(nullptr, qzp::teste::ChamadorDoTeste);
    EXPECT_EQ(emprestado.Emprestado(), nullptr);
}

TEST(Texto, EmprestimoDevolveNaSaida)
{
    const QZPravelo01::Texto texto(u"abc");
    {
        const qzp::Emprestimo emprestado(texto.Referencia(), qzp::teste::ChamadorDoTeste);
        EXPECT_EQ(Contagem(texto.Referencia()), 2);
    }
    EXPECT_EQ(Contagem(texto.Referencia()), 1);
}

// The comparison's rare free: the host gives its reference back while the
// call holds one, and the call's give-back frees the text, by the allocator
// of the call's caller.
TEST(Texto, EmprestimoLiberaPeloChamador)
{
    QZPravelo01::Texto texto(u"abc");
    const std::ptrdiff_t vivos = qzp::teste::BlocosVivos();
    {
        const qzp::Emprestimo emprestado(texto.Referencia(), qzp::teste::ChamadorDoTeste);
        texto = QZPravelo01::Texto();
        EXPECT_EQ(qzp::teste::BlocosVivos(), vivos);
    }
    EXPECT_EQ(qzp::teste::BlocosVivos(), vivos - 1);
    EXPECT_EQ(qzp::teste::ChamadorDaLiberacao(), qzp::teste::ChamadorDoTeste);
}

TEST(Texto, UltimaReferenciaDoHospedeLiberadaPelaBiblioteca)
{
    // A text the host made, released by the library: AddressSanitizer sees
    // a leak or a double free if either side gets it wrong.
    const QZP_Unidade unidades[] = {u'x', u'y', u'z'};
    const QZP_Texto texto = QZP_CriaTexto(unidades, 3);
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(QZP_UnidadesTexto(texto)[3], 0) << "QZP_CriaTexto writes the zero unit";
    EXPECT_EQ(QZP_CabecalhoDoTexto(texto)->PaginaDeCodigo, QZP_PAGINA_DE_CODIGO);
    EXPECT_EQ(QZP_CabecalhoDoTexto(texto)->TamanhoDoElemento, QZP_TAMANHO_DO_ELEMENTO);
    qzp::DevolveReferencia(texto, qzp::teste::ChamadorDoTeste);
}

TEST(Texto, AtribuiSubstituiEDevolveOAntigoUmaVez)
{
    const QZPravelo01::Texto antigo(u"antigo");
    QZP_Texto variavel = QZP_ReferenciaTexto(antigo.Referencia());
    ASSERT_EQ(Contagem(antigo.Referencia()), 2);

    const QZP_Texto novo = qzp::NovoTexto(1, qzp::teste::ChamadorDoTeste);
    ASSERT_NE(novo, nullptr);
    QZP_UnidadesParaEscrever(novo)[0] = u'n';
    qzp::AtribuiTexto(&variavel, novo, qzp::teste::ChamadorDoTeste);
    EXPECT_EQ(variavel, novo);
    EXPECT_EQ(Contagem(antigo.Referencia()), 1);
    EXPECT_EQ(Contagem(novo), 1);

    qzp::AtribuiTexto(&variavel, nullptr, qzp::teste::ChamadorDoTeste);
    EXPECT_EQ(variavel, nullptr);
}

// The header's one-line constant, as hosts declare it.
QZP_TEXTO_CONSTANTE(Circulo, u"c\u00EDrculo");

TEST(Texto, ConstanteNuncaEhContadaNemLiberada)
{
    EXPECT_EQ(qzp::Comprimento(Circulo), 7U);
    EXPECT_EQ(QZP_UnidadesTexto(Circulo)[1], 0x00ED);
    EXPECT_EQ(QZP_UnidadesTexto(Circulo)[7], 0);
    EXPECT_EQ(QZP_CabecalhoDoTexto(Circulo)->PaginaDeCodigo, QZP_PAGINA_DE_CODIGO);
    EXPECT_EQ(QZP_CabecalhoDoTexto(Circulo)->TamanhoDoElemento, QZP_TAMANHO_DO_ELEMENTO);
    QZP_ReferenciaTexto(Circulo);
    qzp::DevolveReferencia(Circulo, qzp::teste::ChamadorDoTeste);
    qzp::DevolveReferencia(Circulo, qzp::teste::ChamadorDoTeste);
    EXPECT_EQ(Contagem(Circulo), QZP_CONTAGEM_CONSTANTE);

    QZP_Texto variavel = Circulo;
    qzp::AtribuiTexto(&variavel, nullptr, qzp::teste::ChamadorDoTeste);
    EXPECT_EQ(Contagem(Circulo), QZP_CONTAGEM_CONSTANTE);
}

// A constant goes into the C++ header's functions as it is, beside a Texto,
// through the view, which takes no reference: order, equality and UTF-8 of
// both, the counts as they were.
TEST(Texto, ConstanteETextoPelaVistaSemContar)
{
    const QZPravelo01::Texto circulo(u"c\u00EDrculo");
    const QZPravelo01::Texto circulos(u"c\u00EDrculos");
    EXPECT_EQ(QZPravelo01::Vista(circulo).Referencia(), circulo.Referencia());
    EXPECT_EQ(QZPravelo01::Vista(Circulo).Unidades(), u"c\u00EDrculo");
    EXPECT_TRUE(Circulo == circulo && circulo == Circulo);
    EXPECT_TRUE(Circulo < circulos && circulos > Circulo);
    EXPECT_FALSE(circulos <= Circulo);
    EXPECT_EQ(QZPravelo01::ParaUtf8(Circulo), "c\xC3\xADrculo");
    EXPECT_EQ(QZPravelo01::ParaUtf8(circulo), "c\xC3\xADrculo");
    EXPECT_TRUE(QZPravelo01::Vista().Unidades().empty());
    EXPECT_TRUE(QZPravelo01::Texto() == QZPravelo01::Vista() && QZPravelo01::Vista() < Circulo);
    EXPECT_EQ(Contagem(circulo.Referencia()), 1);
    EXPECT_EQ(Contagem(Circulo), QZP_CONTAGEM_CONSTANTE);
}

// Every operator between a database's version and a reference, each a text
// or a standard string, against the case's answer; <=> as well.
template <typename B, typename R>
void ConfereOrdem(const B &banco, const R &referencia, bool menor, bool igual, const char *porque)
{
    EXPECT_EQ(banco < referencia, menor) << porque;
    EXPECT_EQ(referencia > banco, menor) << porque;
    EXPECT_EQ(banco >= referencia, !menor) << porque;
    EXPECT_EQ(referencia <= banco, !menor) << porque;
    EXPECT_EQ(banco == referencia, igual) << porque;
    EXPECT_EQ(referencia != banco, !igual) << porque;
    const std::strong_ordering ordem = banco <=> referencia;
    EXPECT_EQ(ordem, menor   ? std::strong_ordering::less
                     : igual ? std::strong_ordering::equal
                             : std::strong_ordering::greater)
        << porque;
}

// The standard library's UTF-16 strings meet the texts: a std::u16string, a
// std::u16string_view or a u"..." literal goes on either side as it is, in
// the library's order, and a text hashes as its units, as a std::u16string
// of them does, so equal texts in different blocks are one key.
TEST(Texto, EncontraAsCadeiasDoPadrao)
{
    using QZPravelo01::Texto;
    using QZPravelo01::Vista;
    for (const auto &caso : qzp::teste::CasosComparacao()) {
        const Texto referencia(caso.referencia);
        const Texto banco(caso.banco);
        const std::u16string_view vistaReferencia = caso.referencia;
        const std::u16string_view vistaBanco = caso.banco;
        const bool igual = caso.banco == caso.referencia;
        ConfereOrdem(banco, referencia, caso.menor, igual, caso.porque);
        ConfereOrdem(banco, caso.referencia, caso.menor, igual, caso.porque);
        ConfereOrdem(caso.banco, referencia, caso.menor, igual, caso.porque);
        ConfereOrdem(Vista(banco), vistaReferencia, caso.menor, igual, caso.porque);
        ConfereOrdem(vistaBanco, Vista(referencia), caso.menor, igual, caso.porque);
        ConfereOrdem(banco, std::u16string(caso.referencia), caso.menor, igual, caso.porque);

        const std::size_t hash = std::hash<std::u16string>{}(caso.banco);
        EXPECT_EQ(std::hash<Texto>{}(banco), hash) << caso.porque;
        EXPECT_EQ(std::hash<Vista>{}(banco), hash) << caso.porque;
        EXPECT_EQ(std::hash<Texto>{}(Texto(caso.banco)), hash) << caso.porque;
    }
    // A bare QZP_Texto, a constant here, is a pointer: a Vista compares it.
    EXPECT_TRUE(Vista(Circulo) == u"c\u00EDrculo" && u"c\u00EDrculo" == Vista(Circulo));
    EXPECT_TRUE(Texto(u"1.9") < u"2.0" && u"1.9" < Texto(u"2.0") && u"" < Vista(Circulo));
    EXPECT_TRUE(Texto() == u"" && Vista() == std::u16string() && Texto() == nullptr);
    // A bare reference, NULL as hosts have written it, is a text as before.
    EXPECT_TRUE(Texto() == NULL && Texto(u"x") != NULL && Vista(Circulo) != NULL); // NOLINT

    std::unordered_set<Texto> textos{Texto(u"2.0"), Texto(u"1.9"), Texto(u"2.0")};
    EXPECT_EQ(textos.size(), 2U);
    EXPECT_EQ(textos.count(Texto(u"1.9")), 1U);
    const std::unordered_set<Vista> vistas{Circulo, *textos.find(Texto(u"2.0"))};
    EXPECT_EQ(vistas.count(Texto(u"c\u00EDrculo")), 1U);
}

// Texts are made only when asked for, since they allocate: no u"..." turns
// into a Texto by itself. A Vista is always a text with its record, so none
// is made from the standard strings, and none can be left seeing a
// temporary one.
static_assert(std::is_constructible_v<QZPravelo01::Texto, const char16_t *>);
static_assert(!std::is_convertible_v<const char16_t *, QZPravelo01::Texto>);
static_assert(!std::is_convertible_v<std::u16string, QZPravelo01::Texto>);
static_assert(!std::is_constructible_v<QZPravelo01::Vista, std::u16string>);
static_assert(!std::is_constructible_v<QZPravelo01::Vista, const std::u16string &>);
static_assert(!std::is_constructible_v<QZPravelo01::Vista, std::u16string_view>);
static_assert(!std::is_constructible_v<QZPravelo01::Vista, const char16_t *>);

} // namespace
