// Many fios on the DLL at once: texts shared by all of them and texts of
// each one's own, compared and replaced, while other fios start and end
// (the loader tells the DLL of each) and initialize and finalize come in
// between. Afterwards every answer was right, every count is back and the
// heaps hold no more blocks than before.
#include "tests/casos_comparacao.h"
#include "tests/dll/dll.h"
#include "tests/linha_de_versao.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using qzp::teste::ComDll;
using qzp::teste::Contagem;
using qzp::teste::Exportacoes;
using QZPravelo01::Texto;

constexpr int Trabalhadoras = 8;
constexpr int Voltas = 100000;
// At least this many short fios start and end while the others work.
constexpr int Passageiras = 100;

using qzp::teste::LinhaDeVersao;

// Threads of the system's own, not std::thread: its runtime keeps a record
// of every thread it has seen, which would read as blocks left behind.
template <typename Funcao> DWORD WINAPI Roda(void *funcao)
{
    (*static_cast<Funcao *>(funcao))();
    return 0;
}

template <typename Funcao> HANDLE Inicia(Funcao &funcao)
{
    return CreateThread(nullptr, 0, &Roda<Funcao>, &funcao, 0, nullptr);
}

template <typename Funcao> void RodaEEspera(Funcao &funcao)
{
    const HANDLE fio = Inicia(funcao);
    WaitForSingleObject(fio, INFINITE);
    CloseHandle(fio);
}

bool EhALinhaDeVersao(const Texto &texto)
{
    return texto.Comprimento() == LinhaDeVersao.size() &&
           std::memcmp(texto.Referencia(), LinhaDeVersao.data(),
                       LinhaDeVersao.size() * sizeof(char16_t)) == 0;
}

struct Par {
    Texto referencia;
    Texto banco;
    int32_t menor;
};

std::vector<Par> Pares(const std::vector<qzp::teste::CasoComparacao> &casos)
{
    std::vector<Par> pares;
    for (const auto &caso : casos)
        pares.push_back({Texto(caso.referencia), Texto(caso.banco), caso.menor ? 1 : 0});
    return pares;
}

// What every thread shares, and what they found wrong.
struct Comum {
    Exportacoes dll;
    std::vector<qzp::teste::CasoComparacao> casos;
    std::vector<Par> compartilhados;
    std::atomic<int> erros{0};
    std::atomic<long> chamadas{0};
    std::atomic<int> trabalhando{Trabalhadoras};
};

struct Trabalhadora {
    Comum *comum;
    int indice;

    void operator()() const
    {
        const Exportacoes &dll = comum->dll;
        const std::vector<Par> proprios = Pares(comum->casos);
        const std::size_t n = proprios.size();
        Texto versao;
        long chamadas = 0;
        int erros = 0;
        for (int volta = 0; volta < Voltas; ++volta) {
            const auto i = (static_cast<std::size_t>(volta) + static_cast<std::size_t>(indice)) % n;
            const Par &compartilhado = comum->compartilhados[i];
            const Par &proprio = proprios[i];
            erros +=
                dll.VersaoBancoEhMenor(compartilhado.referencia.Referencia(),
                                       compartilhado.banco.Referencia()) != compartilhado.menor;
            erros += dll.VersaoBancoEhMenor(proprio.referencia.Referencia(),
                                            proprio.banco.Referencia()) != proprio.menor;
            erros += dll.VersaoBancoEhMenor(compartilhado.referencia.Referencia(),
                                            proprio.banco.Referencia()) != compartilhado.menor;
            // The host's own references on shared texts come and go meanwhile.
            const Texto outra = compartilhado.banco;
            switch (volta % 4) {
            case 0:
                // The variable holds a shared text, which the DLL gives back.
                versao = compartilhado.referencia;
                break;
            case 1:
                versao = Texto();
                break;
            case 2:
                dll.InicializaPravelo01();
                ++chamadas;
                break;
            default:
                dll.FinalizaPravelo01();
                ++chamadas;
                break;
            }
            dll.VersaoPravelo01(versao.Variavel());
            chamadas += 4;
            erros += !EhALinhaDeVersao(versao) + (Contagem(versao.Referencia()) != 1);
        }
        for (const Par &proprio : proprios)
            erros += (proprio.referencia.Referencia() &&
                      Contagem(proprio.referencia.Referencia()) != 1) +
                     (proprio.banco.Referencia() && Contagem(proprio.banco.Referencia()) != 1);
        comum->erros += erros;
        comum->chamadas += chamadas;
        --comum->trabalhando;
    }
};

// One call of each kind from a thread that lives for nothing else.
struct Passageira {
    Comum *comum;

    void operator()() const
    {
        const Par &par = comum->compartilhados.front();
        Texto versao;
        comum->dll.InicializaPravelo01();
        comum->dll.VersaoPravelo01(versao.Variavel());
        comum->erros += (comum->dll.VersaoBancoEhMenor(par.referencia.Referencia(),
                                                       par.banco.Referencia()) != par.menor) +
                        !EhALinhaDeVersao(versao);
        comum->dll.FinalizaPravelo01();
        comum->chamadas += 4;
    }
};

TEST_F(ComDll, OitoFiosEnquantoOutrosNascemEMorrem)
{
    // The first call and the first thread leave blocks that stay.
    {
        Texto versao;
        dll.VersaoPravelo01(versao.Variavel());
        auto nada = [] {};
        RodaEEspera(nada);
    }
    const long blocos = qzp::teste::BlocosOcupados();
    int passageiras = 0;
    long chamadas = 0;
    {
        Comum comum{dll, qzp::teste::CasosComparacao(), {}};
        comum.compartilhados = Pares(comum.casos);

        std::vector<Trabalhadora> trabalhadoras;
        for (int i = 0; i < Trabalhadoras; ++i)
            trabalhadoras.push_back({&comum, i});
        std::vector<HANDLE> fios;
        for (auto &trabalhadora : trabalhadoras)
            fios.push_back(Inicia(trabalhadora));
        for (const HANDLE fio : fios)
            ASSERT_NE(fio, nullptr);

        Passageira passageira{&comum};
        while (comum.trabalhando.load() > 0 || passageiras < Passageiras) {
            RodaEEspera(passageira);
            ++passageiras;
        }
        WaitForMultipleObjects(static_cast<DWORD>(fios.size()), fios.data(), TRUE, INFINITE);
        for (const HANDLE fio : fios)
            CloseHandle(fio);

        EXPECT_EQ(comum.erros.load(), 0);
        for (const Par &par : comum.compartilhados) {
            EXPECT_EQ(Contagem(par.referencia.Referencia()), par.referencia.Referencia() ? 1 : 0);
            EXPECT_EQ(Contagem(par.banco.Referencia()), par.banco.Referencia() ? 1 : 0);
        }
        chamadas = comum.chamadas.load();
    }
    EXPECT_EQ(qzp::teste::BlocosOcupados(), blocos) << "blocks left behind";
    RecordProperty("chamadas", static_cast<int>(chamadas));
    RecordProperty("passageiras", passageiras);
    std::printf("%d threads, %ld calls, %d short threads\n", Trabalhadoras, chamadas, passageiras);
}

} // namespace
