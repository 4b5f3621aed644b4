// The library's shared state under fios: texts that several fios read
// and give back, the last of them freeing the text, and the flag set and
// read from all of them. Built with ThreadSanitizer (the native-tsan preset),
// a free not ordered after another thread's last read, or a flag that is no
// atomic, shows as a race.
#include "QZPravelo01.hpp"
#include "frame/ciclo.h"
#include "tests/nativo/alocador_teste.h"
#include "version/compara.h"
#include "version/texto_versao.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using QZPravelo01::Texto;

constexpr int Fios = 8;

template <typename Funcao> void EmTodas(Funcao funcao)
{
    std::vector<std::thread> fios;
    for (int i = 0; i < Fios; ++i)
        fios.emplace_back(funcao, i);
    for (auto &fio : fios)
        fio.join();
}

TEST(Concorrencia, UltimaReferenciaLiberaDepoisDeTodasLerem)
{
    // Each round a fresh text, one reference per fio; each thread reads
    // it and gives its reference back, some of them through the result
    // variable of the version line. Whichever comes last frees it.
    constexpr int Rodadas = 400;
    constexpr std::u16string_view unidades = u"2024.01.01-0000000002";
    const Texto menor(u"2024.01.01-0000000001");
    std::vector<QZP_Texto> textos;
    for (int r = 0; r < Rodadas; ++r) {
        const QZP_Texto texto = qzp::NovoTexto(unidades.size(), qzp::teste::ChamadorDoTeste);
        ASSERT_NE(texto, nullptr);
        std::memcpy(QZP_UnidadesParaEscrever(texto), unidades.data(),
                    unidades.size() * sizeof(QZP_Unidade));
        for (int i = 1; i < Fios; ++i)
            QZP_ReferenciaTexto(texto);
        textos.push_back(texto);
    }
    const std::ptrdiff_t vivos = qzp::teste::BlocosVivos();
    std::barrier rodada(Fios);
    std::atomic<int> erros{0};
    EmTodas([&](int indice) {
        for (const QZP_Texto texto : textos) {
            rodada.arrive_and_wait();
            erros +=
                !qzp::VersaoBancoEhMenor(texto, menor.Referencia(), qzp::teste::ChamadorDoTeste);
            erros +=
                qzp::VersaoBancoEhMenor(menor.Referencia(), texto, qzp::teste::ChamadorDoTeste);
            QZP_Texto variavel = texto;
            if (indice % 2 == 0) {
                // The version line takes the variable's place and gives back
                // the reference it held.
                erros += !qzp::VersaoPravelo01(&variavel, qzp::teste::ChamadorDoTeste);
                erros += qzp::Comprimento(variavel) < 22;
            }
            qzp::DevolveReferencia(variavel, qzp::teste::ChamadorDoTeste);
        }
    });
    EXPECT_EQ(erros.load(), 0);
    EXPECT_EQ(qzp::teste::BlocosVivos(), vivos - Rodadas) << "each text freed once";
}

TEST(Concorrencia, CopiasDoHospedeEDaBibliotecaNoMesmoTexto)
{
    // The host's helpers and the library count the same texts at once.
    const Texto compartilhado(u"compartilhado");
    std::atomic<int> erros{0};
    EmTodas([&](int) {
        for (int volta = 0; volta < 5000; ++volta) {
            const Texto copia = compartilhado;
            const qzp::Emprestimo emprestado(copia.Referencia(), qzp::teste::ChamadorDoTeste);
            erros += qzp::VersaoBancoEhMenor(copia.Referencia(), compartilhado.Referencia(),
                                             qzp::teste::ChamadorDoTeste);
        }
    });
    EXPECT_EQ(erros.load(), 0);
    EXPECT_EQ(QZP_CabecalhoDoTexto(compartilhado.Referencia())->Contagem, 1);
}

TEST(Concorrencia, FlagDeTodasAsThreads)
{
    qzp::TrataEventoDLL(qzp::AnexaProcesso);
    std::atomic<int> erros{0};
    EmTodas([&](int indice) {
        for (int volta = 0; volta < 5000; ++volta) {
            if ((volta + indice) % 3 == 0)
                qzp::Inicializa();
            qzp::Finaliza();
            qzp::TrataEventoDLL(volta % 2 == 0 ? qzp::AnexaFio : qzp::DesanexaFio);
            // Nothing but process attach sets it back to false.
            erros += volta >= 3 && !qzp::Inicializado.load(std::memory_order_relaxed);
        }
    });
    EXPECT_EQ(erros.load(), 0);
    EXPECT_TRUE(qzp::Inicializado.load(std::memory_order_relaxed));
}

} // namespace
