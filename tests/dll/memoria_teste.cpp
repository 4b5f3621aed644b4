// Out of memory through the DLL: HeapAlloc, as the DLL imports it, made to
// fail. The failure must arrive as a noncontinuable STATUS_NO_MEMORY, after
// the call has given back what it borrowed, with the result variable as it
// was.
#include "tests/dll/dll.h"
#include "tests/dll/sem_memoria.h"
#include "tests/falha_em_cada.h"
#include "tests/importacoes.h"
#include "tests/textos.h"

namespace {

using qzp::teste::ComDll;
using qzp::teste::ImportacaoTrocada;
using QZPravelo01::Texto;

LPVOID WINAPI HeapAllocQueFalha(HANDLE, DWORD, SIZE_T)
{
    return nullptr;
}

// Counts the calls and fails only the one numbered FalharNa (0: the first).
int Pedidas = 0;
int FalharNa = -1;

LPVOID WINAPI HeapAllocQueFalhaUmaVez(HANDLE heap, DWORD opcoes, SIZE_T bytes)
{
    return Pedidas++ == FalharNa ? nullptr : HeapAlloc(heap, opcoes, bytes);
}

TEST_F(ComDll, SemMemoriaLevantaStatusNoMemoryNaoContinuavel)
{
    const Texto antigo(u"antigo");
    Texto variavel = antigo;
    {
        const ImportacaoTrocada troca(modulo, "HeapAlloc",
                                      reinterpret_cast<const void *>(&HeapAllocQueFalha));
        ASSERT_TRUE(troca.Trocou());
        const qzp::teste::Chamada chamada =
            qzp::teste::ChamaSobSemMemoria(dll.VersaoPravelo01, variavel.Variavel());
        EXPECT_TRUE(chamada.retomada) << "the call returned instead of raising";
        EXPECT_TRUE(qzp::teste::EhSemMemoria(chamada));
    }
    EXPECT_EQ(variavel.Referencia(), antigo.Referencia()) << "the variable changed";
    EXPECT_EQ(qzp::teste::Contagem(antigo.Referencia()), 2);

    // With memory again, the next call succeeds.
    dll.VersaoPravelo01(variavel.Variavel());
    EXPECT_EQ(variavel.Copia().substr(0, 4), u"DLL ");
    EXPECT_EQ(qzp::teste::Contagem(antigo.Referencia()), 1);
}

// Each allocation in turn made to fail, until the call needs no more, with
// the result variable empty, holding a counted text and holding a constant:
// every failure raised, the variable as it was, no block left behind.
TEST_F(ComDll, SemMemoriaEmCadaPontoDeAlocacao)
{
    const Texto antigo(u"antigo");
    const qzp::teste::TextoDeTeste constante(u"constante", qzp::teste::Forma::SoLeitura);
    for (QZP_Texto anterior : {QZP_Texto{nullptr}, antigo.Referencia(), constante.Referencia()}) {
        const int pontos = qzp::teste::FalhaEmCadaAlocacao([&](int falha, const std::string &onde) {
            Texto variavel = Texto::Adota(QZP_ReferenciaTexto(anterior));
            const long blocos = qzp::teste::BlocosOcupados();
            Pedidas = 0;
            FalharNa = falha;
            qzp::teste::Chamada chamada;
            {
                const ImportacaoTrocada troca(
                    modulo, "HeapAlloc", reinterpret_cast<const void *>(&HeapAllocQueFalhaUmaVez));
                EXPECT_TRUE(troca.Trocou());
                chamada = qzp::teste::ChamaSobSemMemoria(dll.VersaoPravelo01, variavel.Variavel());
            }
            if (!chamada.retomada) {
                EXPECT_FALSE(chamada.levantou) << onde;
                EXPECT_EQ(variavel.Copia().substr(0, 4), u"DLL ") << onde;
            } else {
                EXPECT_TRUE(qzp::teste::EhSemMemoria(chamada)) << onde;
                EXPECT_EQ(variavel.Referencia(), anterior) << onde << ": the variable changed";
                EXPECT_EQ(qzp::teste::Contagem(antigo.Referencia()),
                          anterior == antigo.Referencia() ? 2 : 1)
                    << onde;
                EXPECT_EQ(qzp::teste::BlocosOcupados(), blocos) << onde << ": blocks left behind";
            }
            return qzp::teste::Tentativa{!chamada.retomada, static_cast<std::size_t>(Pedidas)};
        });
        RecordProperty("pontos", pontos);
    }
}

} // namespace
