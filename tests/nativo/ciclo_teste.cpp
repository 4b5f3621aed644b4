#include "QZPravelo01.hpp"
#include "frame/ciclo.h"
#include "tests/nativo/alocador_teste.h"
#include "version/compara.h"
#include "version/texto_versao.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One step of a host's lifecycle, and the flag it leaves.
struct Passo {
    const char *nome;
    std::function<void()> faz;
    bool depois;
};

const Passo Anexa{"process attach", [] { qzp::TrataEventoDLL(qzp::AnexaProcesso); }, false};
const Passo Inicializa{"initialize", qzp::Inicializa, true};

// Every notification but process attach, and finalize, leave the flag as it was.
std::vector<Passo> Neutros(bool flag)
{
    return {
        {"thread attach", [] { qzp::TrataEventoDLL(qzp::AnexaFio); }, flag},
        {"thread detach", [] { qzp::TrataEventoDLL(qzp::DesanexaFio); }, flag},
        {"process detach", [] { qzp::TrataEventoDLL(qzp::DesanexaProcesso); }, flag},
        {"unknown code", [] { qzp::TrataEventoDLL(-7); }, flag},
        {"finalize", qzp::Finaliza, flag},
    };
}

bool Flag()
{
    return qzp::Inicializado.load(std::memory_order_relaxed);
}

// The operations' results, which must not depend on the state.
std::u16string Resultados()
{
    QZPravelo01::Texto versao;
    EXPECT_TRUE(qzp::VersaoPravelo01(versao.Variavel(), qzp::teste::ChamadorDoTeste));
    const QZPravelo01::Texto dois(u"2.0");
    const QZPravelo01::Texto um(u"1.9");
    return versao.Copia() +
           (qzp::VersaoBancoEhMenor(dois.Referencia(), um.Referencia(), qzp::teste::ChamadorDoTeste)
                ? u"<"
                : u">=");
}

TEST(Ciclo, Sequencias)
{
    const std::u16string esperado = Resultados();
    std::vector<std::vector<Passo>> sequencias;
    sequencias.push_back({Anexa});
    sequencias.push_back({Anexa, Inicializa, Inicializa});
    sequencias.push_back({Anexa, Inicializa, Anexa});
    for (const bool flag : {false, true}) {
        std::vector<Passo> sequencia{Anexa};
        if (flag)
            sequencia.push_back(Inicializa);
        for (const auto &neutro : Neutros(flag)) {
            sequencia.push_back(neutro);
            sequencia.push_back(neutro);
        }
        sequencias.push_back(sequencia);
    }
    // Finalize first, then initialize still finds the flag false.
    sequencias.push_back({Anexa, {"finalize", qzp::Finaliza, false}, Inicializa});

    for (const auto &sequencia : sequencias) {
        std::string caminho;
        for (const auto &passo : sequencia) {
            passo.faz();
            caminho += std::string(caminho.empty() ? "" : ", ") + passo.nome;
            EXPECT_EQ(Flag(), passo.depois) << caminho;
            EXPECT_EQ(Resultados(), esperado) << caminho;
        }
    }
}

} // namespace
