// The allocator's kept answers: found for any address of their range,
// dropped when the loader loads or unloads anything over their range or
// their allocator's module, and never kept when worked out across such a
// change. Under ThreadSanitizer (native-tsan), the slots read and written
// from many threads at once show any race, and no reader may see a torn
// answer or one the loader's word had dropped.
#include "frame/respostas.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using qzp::respostas::Resposta;

// The answers are the process's own: each test works in an address range
// of its own and drops it all when done.
class Respostas : public ::testing::Test {
  protected:
    static constexpr std::uintptr_t Passo = 0x10000;
    void TearDown() override { qzp::respostas::Descarta(base_, base_ + 64 * Passo); }

    // An answer for the `i`-th image of this test's range, whose allocator
    // lives in module `dono` (0: none) and is told by `valor`.
    [[nodiscard]] Resposta Para(std::uintptr_t i, std::uintptr_t dono, std::uintptr_t valor) const
    {
        Resposta resposta{};
        resposta.Inicio = base_ + i * Passo;
        resposta.Fim = resposta.Inicio + Passo;
        if (dono != 0) {
            resposta.InicioDono = base_ + dono * Passo;
            resposta.FimDono = resposta.InicioDono + Passo;
        }
        resposta.Valor[0] = &valores_.at(valor);
        resposta.Valor[1] = &valores_.at(valor + 1);
        return resposta;
    }
    [[nodiscard]] std::uintptr_t Em(std::uintptr_t i) const { return base_ + i * Passo; }
    // The valor of the answer kept for `endereco`, or -1.
    [[nodiscard]] long Valor(std::uintptr_t endereco) const
    {
        const void *valor[2] = {};
        if (!qzp::respostas::Procura(endereco, valor))
            return -1;
        return static_cast<const char *>(valor[0]) - valores_.data();
    }

    std::uintptr_t base_ = Proxima.fetch_add(64 * Passo);
    std::array<char, 64> valores_{};

  private:
    static inline std::atomic<std::uintptr_t> Proxima{0x100000000 / 4};
};

TEST_F(Respostas, ValemParaTodaAFaixa)
{
    qzp::respostas::Guarda(Para(1, 0, 2), qzp::respostas::Geracao());
    qzp::respostas::Guarda(Para(2, 0, 4), qzp::respostas::Geracao());
    EXPECT_EQ(Valor(Em(1)), 2);
    EXPECT_EQ(Valor(Em(2) - 1), 2);
    EXPECT_EQ(Valor(Em(2)), 4);
    EXPECT_EQ(Valor(Em(3) - 1), 4);
    EXPECT_EQ(Valor(Em(1) - 1), -1);
    EXPECT_EQ(Valor(Em(3)), -1);
}

TEST_F(Respostas, DescartadasPeloQueSobrepoe)
{
    // Images 1 to 4; 3 and 4 with their allocator in module 10.
    for (std::uintptr_t i = 1; i <= 4; ++i)
        qzp::respostas::Guarda(Para(i, i >= 3 ? 10 : 0, 2 * i), qzp::respostas::Geracao());
    // Any byte over the range drops it, and nothing else.
    qzp::respostas::Descarta(Em(2) - 1, Em(2) + 1);
    EXPECT_EQ(Valor(Em(1)), -1);
    EXPECT_EQ(Valor(Em(2)), -1);
    EXPECT_EQ(Valor(Em(3)), 6);
    // The allocator's module unloaded drops every answer that names it.
    qzp::respostas::Descarta(Em(10), Em(11));
    EXPECT_EQ(Valor(Em(3)), -1);
    EXPECT_EQ(Valor(Em(4)), -1);
    // A range that only touches an answer's ends drops nothing.
    qzp::respostas::Guarda(Para(5, 0, 10), qzp::respostas::Geracao());
    qzp::respostas::Descarta(Em(4), Em(5));
    qzp::respostas::Descarta(Em(6), Em(7));
    EXPECT_EQ(Valor(Em(5)), 10);
}

TEST_F(Respostas, NaoGuardadaSeOCarregadorMudou)
{
    const std::uint32_t geracao = qzp::respostas::Geracao();
    // Anything at all, even far away.
    qzp::respostas::Descarta(Em(40), Em(41));
    qzp::respostas::Guarda(Para(1, 0, 2), geracao);
    EXPECT_EQ(Valor(Em(1)), -1);
}

TEST_F(Respostas, AMaisAntigaDaLugar)
{
    // More answers than slots: the last ones are kept, and none is wrong.
    for (std::uintptr_t i = 0; i < 40; ++i)
        qzp::respostas::Guarda(Para(i, 0, i), qzp::respostas::Geracao());
    EXPECT_EQ(Valor(Em(39)), 39);
    for (std::uintptr_t i = 0; i < 40; ++i) {
        const long valor = Valor(Em(i));
        EXPECT_TRUE(valor == -1 || valor == static_cast<long>(i)) << i;
    }
}

// Readers, writers and the loader at once. Each image's answers carry the
// image's epoch, raised before the loader drops the image; once the drop is
// done, no reader may find an answer of an older epoch, and every answer
// found is whole: its allocator the one of its own image.
TEST_F(Respostas, LeitoresEscritoresECarregador)
{
    constexpr std::uintptr_t Imagens = 4;
    constexpr int Rodadas = 2000;
    std::array<std::atomic<int>, Imagens> epocas{};
    std::array<std::atomic<int>, Imagens> descartadas{};
    std::atomic<bool> fim{false};
    std::atomic<int> erros{0};
    std::array<char, 2 * Imagens *(Rodadas + 2)> marcas{};
    const auto marca = [&](std::uintptr_t imagem, int epoca) {
        return &marcas.at(2 * (imagem * (Rodadas + 2) + static_cast<std::uintptr_t>(epoca)));
    };

    std::vector<std::thread> fios;
    for (int f = 0; f < 3; ++f) {
        fios.emplace_back([&, f] {
            for (std::uintptr_t k = 0; !fim.load(); ++k) {
                const std::uintptr_t imagem = (k + static_cast<std::uintptr_t>(f)) % Imagens;
                const std::uintptr_t endereco = Em(imagem) + (k * 97) % Passo;
                const int descartada = descartadas.at(imagem).load(std::memory_order_acquire);
                const void *achado[2] = {};
                if (qzp::respostas::Procura(endereco, achado)) {
                    const auto *valor = static_cast<const char *>(achado[0]);
                    const std::ptrdiff_t de = valor - marca(imagem, 0);
                    // This image's, not dropped, and whole.
                    if (de < 0 || de >= 2 * (Rodadas + 2) || de % 2 != 0 || de / 2 < descartada ||
                        achado[1] != valor + 1)
                        ++erros;
                } else {
                    // Worked out afresh, with the image's epoch of now.
                    const std::uint32_t geracao = qzp::respostas::Geracao();
                    const int epoca = epocas.at(imagem).load(std::memory_order_acquire);
                    Resposta nova{};
                    nova.Inicio = Em(imagem);
                    nova.Fim = nova.Inicio + Passo;
                    nova.Valor[0] = marca(imagem, epoca);
                    nova.Valor[1] = marca(imagem, epoca) + 1;
                    qzp::respostas::Guarda(nova, geracao);
                }
            }
        });
    }
    for (int rodada = 1; rodada <= Rodadas; ++rodada) {
        const auto imagem = static_cast<std::uintptr_t>(rodada) % Imagens;
        const int epoca = epocas.at(imagem).fetch_add(1, std::memory_order_acq_rel) + 1;
        qzp::respostas::Descarta(Em(imagem), Em(imagem) + Passo);
        descartadas.at(imagem).store(epoca, std::memory_order_release);
    }
    fim.store(true);
    for (auto &fio : fios)
        fio.join();
    EXPECT_EQ(erros.load(), 0);
}

} // namespace
