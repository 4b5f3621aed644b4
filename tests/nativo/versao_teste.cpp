/*
 * Checks that the version line is joined correctly, replaces what a QZP_Texto variable held, and
 * leaves that variable alone when an allocation fails. Texto locals own the references: Variavel()
 * lends their slot to the call under test, and Contagem then shows whether a reference was gained
 * or lost. The allocator helpers tell which caller a block was made or freed for, how many blocks
 * live, and make chosen allocations fail.
 */
#include "QZPravelo01.hpp"
#include "QZPravelo01Versao.h"
#include "tests/falha_em_cada.h"
#include "tests/linha_de_versao.h"
#include "tests/nativo/alocador_teste.h"
#include "tests/textos.h"
#include "version/texto_versao.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using QZPravelo01::Texto;

constexpr std::u16string_view Prefixo = QZP_TESTE_PREFIXO_UTF16;
constexpr std::u16string_view Sufixo = QZP_TESTE_SUFIXO_UTF16;

// Takes the Texto by reference, since a copy would itself add one to the count being read.
int32_t Contagem(const Texto &texto)
{
    return qzp::teste::Contagem(texto.Referencia());
}

QZP_TEXTO_CONSTANTE(Constante, u"constante");

TEST(TextoVersao, EhAVersaoDaCompilacao)
{
    // Adota takes over the reference the call returns, so the temporary gives it back without a
    // separate release.
    EXPECT_EQ(Texto::Adota(qzp::TextoVersao()).Copia(), u"" QZPRAVELO01_VERSAO_TEXTO);
}

TEST(TextoVersao, LinhaDeVersao)
{
    // What the variable held is freed, and the line made, for the caller.
    Texto resultado(u"antigo");
    ASSERT_TRUE(qzp::VersaoPravelo01(resultado.Variavel(), qzp::teste::ChamadorDoTeste));
    EXPECT_EQ(qzp::teste::ChamadorDaAlocacao(), qzp::teste::ChamadorDoTeste);
    EXPECT_EQ(qzp::teste::ChamadorDaLiberacao(), qzp::teste::ChamadorDoTeste);
    EXPECT_EQ(resultado.Copia(), qzp::teste::LinhaDeVersao);
    EXPECT_EQ(Contagem(resultado), 1);
    // The index is the length itself, one past the last unit, where the closing zero must be.
    EXPECT_EQ(QZP_UnidadesTexto(resultado.Referencia())[resultado.Comprimento()], 0);
    EXPECT_EQ(QZP_CabecalhoDoTexto(resultado.Referencia())->PaginaDeCodigo, QZP_PAGINA_DE_CODIGO);
    EXPECT_EQ(QZP_CabecalhoDoTexto(resultado.Referencia())->TamanhoDoElemento,
              QZP_TAMANHO_DO_ELEMENTO);
}

TEST(TextoVersao, JuntaAsTresPartes)
{
    // Prefix and suffix make 22 units together, so a middle of 7 gives 29. The long middle exceeds
    // what 16 bits can count, the zeros show that the length is not found by looking for a
    // terminator, and the unpaired surrogates must come through unchanged.
    const struct {
        std::u16string meio;
        std::size_t comprimento;
    } casos[] = {
        {u"", 22},
        {u"9.8.7.6", 29},
        {std::u16string(0x10000, u'v'), 0x10000 + 22},
        {std::u16string(3, u'\0'), 25},
        {std::u16string{char16_t{0xDC00}, u'x', char16_t{0xD800}}, 25},
    };
    for (const auto &caso : casos) {
        const Texto meio(caso.meio);
        Texto resultado;
        ASSERT_TRUE(qzp::JuntaTextoVersao(resultado.Variavel(), meio.Referencia(),
                                          qzp::teste::ChamadorDoTeste));
        const std::u16string texto = resultado.Copia();
        EXPECT_EQ(texto.size(), caso.comprimento);
        EXPECT_EQ(texto, std::u16string(Prefixo) + caso.meio + std::u16string(Sufixo));
        if (caso.meio.empty()) {
            EXPECT_EQ(texto.substr(3, 3), u"  -") << "two blanks between DLL and the hyphen";
        }
    }
}

TEST(TextoVersao, VariavelComTextoPerdeSoAquelaReferencia)
{
    const Texto antigo(u"antigo");
    for (QZP_Texto anterior : {QZP_Texto{nullptr}, antigo.Referencia(), Constante}) {
        // Adota takes a reference over, so one is added for it first: antigo goes from 1 to 2, and
        // the call's give-back returns it to 1. Without this the call would release the reference
        // antigo itself still holds.
        QZP_ReferenciaTexto(anterior);
        Texto variavel = Texto::Adota(anterior);
        ASSERT_TRUE(qzp::VersaoPravelo01(variavel.Variavel(), qzp::teste::ChamadorDoTeste));
        EXPECT_EQ(variavel.Copia().substr(0, 4), Prefixo);
        EXPECT_EQ(Contagem(antigo), 1);
        EXPECT_EQ(qzp::teste::Contagem(Constante), QZP_CONTAGEM_CONSTANTE);
    }
}

TEST(TextoVersao, SemMemoriaDeixaAVariavelComoEstava)
{
    Texto antigo(u"antigo");
    Texto variavel = antigo;
    {
        // Fails from the first allocation on demand, and only inside this block, so the later call
        // has memory again.
        const qzp::teste::FalhaDeAlocacao falha(0);
        EXPECT_FALSE(qzp::VersaoPravelo01(variavel.Variavel(), qzp::teste::ChamadorDoTeste));
    }
    EXPECT_EQ(variavel.Referencia(), antigo.Referencia());
    EXPECT_EQ(Contagem(antigo), 2);
    // And the next call, with memory, succeeds.
    ASSERT_TRUE(qzp::VersaoPravelo01(variavel.Variavel(), qzp::teste::ChamadorDoTeste));
    EXPECT_EQ(Contagem(antigo), 1);
}

// Each allocation in turn made to fail, until the call needs no more: every
// failure is reported, nothing the call made is kept, nothing of the
// caller's is released, and the variable is as it was.
TEST(TextoVersao, SemMemoriaEmCadaPontoDeAlocacao)
{
    const Texto meio(u"9.8.7.6");
    const Texto antigo(u"antigo");
    // std::function gives one type to lambdas with different captures, so a single loop runs them
    // all.
    const std::pair<const char *, std::function<bool(QZP_Texto *)>> operacoes[] = {
        {"VersaoPravelo01",
         [](QZP_Texto *v) { return qzp::VersaoPravelo01(v, qzp::teste::ChamadorDoTeste); }},
        {"JuntaTextoVersao",
         [&](QZP_Texto *v) {
             return qzp::JuntaTextoVersao(v, meio.Referencia(), qzp::teste::ChamadorDoTeste);
         }},
        {"JuntaTextoVersao, empty middle",
         [](QZP_Texto *v) {
             return qzp::JuntaTextoVersao(v, nullptr, qzp::teste::ChamadorDoTeste);
         }},
    };
    for (const auto &[nome, operacao] : operacoes) {
        for (QZP_Texto anterior : {QZP_Texto{nullptr}, antigo.Referencia(), Constante}) {
            qzp::teste::FalhaEmCadaAlocacao([&](int falha, const std::string &onde) {
                const std::string quem = std::string(nome) + ", " + onde;
                // Made anew for each attempt, so none starts from the line an earlier one left.
                Texto variavel = Texto::Adota(QZP_ReferenciaTexto(anterior));
                // Counted once the variable holds its reference, so any difference after a failure
                // comes from the call alone.
                const std::ptrdiff_t vivos = qzp::teste::BlocosVivos();
                const std::size_t antes = qzp::teste::AlocacoesPedidas();
                bool feito = false;
                {
                    const qzp::teste::FalhaDeAlocacao falhas(falha);
                    feito = operacao(variavel.Variavel());
                }
                const std::size_t pedidas = qzp::teste::AlocacoesPedidas() - antes;
                if (feito) {
                    EXPECT_EQ(variavel.Copia().substr(0, 4), Prefixo) << quem;
                } else {
                    EXPECT_EQ(variavel.Referencia(), anterior) << quem;
                    EXPECT_EQ(qzp::teste::BlocosVivos(), vivos) << quem;
                    // Two when the variable still shares antigo's block, otherwise just antigo's
                    // own.
                    EXPECT_EQ(Contagem(antigo), anterior == antigo.Referencia() ? 2 : 1) << quem;
                    EXPECT_EQ(Contagem(meio), 1) << quem;
                }
                return qzp::teste::Tentativa{feito, pedidas};
            });
            EXPECT_EQ(qzp::teste::Contagem(Constante), QZP_CONTAGEM_CONSTANTE);
        }
    }
}

} // namespace
