// Benchmarks of the platform-independent code, natively, with Google
// Benchmark: the comparison against glibc's memcmp, and the short comparison
// and the version line against their floors. Repetitions run interleaved;
// each figure is a ratio of the medians. The rows of the table go to the
// standard output, Google Benchmark's own report to the standard error.
#include "bench/tabela.h"
#include "frame/alocador.h"
#include "tests/textos.h"
#include "version/compara.h"
#include "version/texto_versao.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

namespace qzp::bench {

namespace {

using teste::Forma;
using teste::TextoDeTeste;

// What one comparison of the long pair reads.
constexpr int64_t BytesLongos = static_cast<int64_t>(2 * Longo * sizeof(Unidade));

struct Par {
    TextoDeTeste referencia;
    TextoDeTeste banco;
};

const Par &ParLongo()
{
    static const Par par{{TextoLongo(Longo, u'8'), Forma::Contado},
                         {TextoLongo(Longo, u'7'), Forma::Contado}};
    return par;
}

const Par &ParCurto()
{
    static const Par par{{CurtaReferencia, Forma::Contado}, {CurtoBanco, Forma::Contado}};
    return par;
}

using FuncaoComparacao = bool (*)(QZP_Texto, QZP_Texto, Chamador) noexcept;

// What the comparison cannot do without: borrow both texts.
bool SoEmprestimos(QZP_Texto referencia, QZP_Texto banco, Chamador) noexcept
{
    const Emprestimo r(referencia, nullptr);
    const Emprestimo b(banco, nullptr);
    return false;
}

void Compara(benchmark::State &estado, FuncaoComparacao funcao, const Par &par)
{
    for (auto _ : estado) {
        benchmark::DoNotOptimize(funcao);
        benchmark::DoNotOptimize(
            funcao(par.referencia.Referencia(), par.banco.Referencia(), nullptr));
    }
}

void ComparacaoLonga(benchmark::State &estado)
{
    Compara(estado, VersaoBancoEhMenor, ParLongo());
    estado.SetBytesProcessed(estado.iterations() * BytesLongos);
}

void MemcmpLongo(benchmark::State &estado)
{
    const Par &par = ParLongo();
    auto *memcmpDaGlibc = &std::memcmp;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(memcmpDaGlibc);
        benchmark::DoNotOptimize(memcmpDaGlibc(QZP_UnidadesTexto(par.banco.Referencia()),
                                               QZP_UnidadesTexto(par.referencia.Referencia()),
                                               Longo * sizeof(Unidade)));
    }
    estado.SetBytesProcessed(estado.iterations() * BytesLongos);
}

void ComparacaoCurta(benchmark::State &estado)
{
    Compara(estado, VersaoBancoEhMenor, ParCurto());
}

void PisoCurto(benchmark::State &estado)
{
    Compara(estado, SoEmprestimos, ParCurto());
}

std::size_t BytesDaVersao()
{
    QZP_Texto texto = nullptr;
    if (!VersaoPravelo01(&texto, nullptr))
        std::abort();
    const std::size_t bytes =
        sizeof(QZP_CabecalhoTexto) + (Comprimento(texto) + 1) * sizeof(Unidade);
    DevolveReferencia(texto, nullptr);
    return bytes;
}

void Versao(benchmark::State &estado)
{
    auto *funcao = &VersaoPravelo01;
    for (auto _ : estado) {
        QZP_Texto texto = nullptr;
        benchmark::DoNotOptimize(funcao);
        benchmark::DoNotOptimize(funcao(&texto, nullptr));
        DevolveReferencia(texto, nullptr);
    }
}

void AlocaLibera(benchmark::State &estado)
{
    std::size_t bytes = BytesDaVersao();
    for (auto _ : estado) {
        benchmark::DoNotOptimize(bytes);
        void *bloco = AlocaBloco(bytes, nullptr);
        benchmark::DoNotOptimize(bloco);
        LiberaBloco(bloco, nullptr);
    }
}

// Keeps the median of each benchmark's repetitions, in nanoseconds.
struct Coletor : benchmark::ConsoleReporter {
    std::map<std::string, double> medianas;

    void ReportRuns(const std::vector<Run> &corridas) override
    {
        for (const Run &corrida : corridas)
            if (corrida.run_type == Run::RT_Aggregate && corrida.aggregate_name == "median")
                medianas[corrida.run_name.function_name] = corrida.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(corridas);
    }
};

} // namespace

} // namespace qzp::bench

int main(int argc, char **argv)
{
    using namespace qzp::bench;
    for (const auto &[nome, funcao] :
         std::map<std::string, void (*)(benchmark::State &)>{{"ComparacaoLonga", ComparacaoLonga},
                                                             {"MemcmpLongo", MemcmpLongo},
                                                             {"ComparacaoCurta", ComparacaoCurta},
                                                             {"PisoCurto", PisoCurto},
                                                             {"Versao", Versao},
                                                             {"AlocaLibera", AlocaLibera}})
        benchmark::RegisterBenchmark(nome.c_str(), funcao)->Unit(benchmark::kNanosecond);

    // Interleaved repetitions and their medians; flags given on the command
    // line come later and so prevail.
    std::string padroes[] = {"--benchmark_repetitions=15",
                             "--benchmark_enable_random_interleaving=true",
                             "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.02",
                             "--benchmark_color=false"};
    std::vector<char *> argumentos{argv[0]};
    for (std::string &padrao : padroes)
        argumentos.push_back(padrao.data());
    argumentos.insert(argumentos.end(), argv + 1, argv + argc);
    int quantos = static_cast<int>(argumentos.size());
    argumentos.push_back(nullptr);
    benchmark::Initialize(&quantos, argumentos.data());

    Coletor coletor;
    coletor.SetOutputStream(&std::cerr);
    coletor.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&coletor);
    benchmark::Shutdown();

    auto &m = coletor.medianas;
    const auto bytes = static_cast<double>(BytesLongos);
    Linha("Long compare, native (1 Mi units, differ in the last)",
          Vazao(bytes / m["ComparacaoLonga"]) + ", " + Tempo(m["ComparacaoLonga"]),
          "glibc memcmp over the same bytes: " + Vazao(bytes / m["MemcmpLongo"]) + ", " +
              Tempo(m["MemcmpLongo"]),
          m["MemcmpLongo"] / m["ComparacaoLonga"], Meta::NoMinimo, 0.8);
    Linha("Short compare, native (8 units, differ in the last)", Tempo(m["ComparacaoCurta"]),
          "taking and giving back both references: " + Tempo(m["PisoCurto"]),
          m["ComparacaoCurta"] / m["PisoCurto"], Meta::Relatar, 0);
    Linha("Version line, native, and releasing it", Tempo(m["Versao"]),
          "malloc + free of the same " + Formata("%.0f", static_cast<double>(BytesDaVersao())) +
              " bytes: " + Tempo(m["AlocaLibera"]),
          m["Versao"] / m["AlocaLibera"], Meta::Relatar, 0);
    return 0;
}
