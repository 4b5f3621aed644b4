// Benchmarks of the built QZPravelo01.dll, run under Wine: each export against
// the least its contract allows and against what a host would otherwise reach
// for. Every figure is a ratio measured within this one run.
//   bench_dll [RODADAS]
#include <windows.h>

// Every text made here gets a block of 256 bytes at least, so that no two
// texts share a cache line, nor a pair of lines: the threads' texts lie apart,
// as the texts of different records would.
#define QZP_ALOCA_TEXTO(bytes) HeapAlloc(GetProcessHeap(), 0, (bytes) < 256 ? 256 : (bytes))
#define QZP_LIBERA_TEXTO(bloco) HeapFree(GetProcessHeap(), 0, (bloco))

#include "QZPravelo01.h"
#include "bench/tabela.h"
#include "bench/win32/ajudantes.h"
#include "bench/win32/medida.h"
#include "tests/casos_comparacao.h"
#include "tests/textos.h"
#include "version/compara.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

namespace qzp::bench {

namespace {

using teste::Forma;
using teste::TextoDeTeste;

// Threads run longer batches, so that their start-up weighs less.
constexpr double SegundosPorLoteDeFios = 0.05;

QZP_PFN_VersaoBancoEhMenor Comparacao()
{
    return Exportacao<QZP_PFN_VersaoBancoEhMenor>("DLL_VersaoBancoEhMenor");
}

// The floor module's comparison (piso.cpp).
QZP_PFN_VersaoBancoEhMenor Piso()
{
    return Resolve<QZP_PFN_VersaoBancoEhMenor>(Modulo("QZPPiso.dll"), "PisoComparacao");
}

// -- What is compared --------------------------------------------------------

struct Par {
    QZP_PFN_VersaoBancoEhMenor funcao;
    QZP_Texto referencia;
    QZP_Texto banco;
};

void LacoComparacao(const void *contexto, std::int64_t voltas)
{
    const auto &c = *static_cast<const Par *>(contexto);
    int32_t soma = 0;
    for (std::int64_t i = 0; i < voltas; ++i)
        soma += Opaco(c.funcao)(Opaco(c.referencia), Opaco(c.banco));
    Consome(soma);
}

Corpo CorpoDe(const Par &par)
{
    return {LacoComparacao, &par};
}

// The order once the first `i` units are equal: the unit at `i`, or else the
// lengths.
int32_t Decide(QZP_Texto referencia, QZP_Texto banco, std::size_t i)
{
    const std::size_t n = std::min(Comprimento(referencia), Comprimento(banco));
    if (i < n)
        return QZP_UnidadesTexto(banco)[i] < QZP_UnidadesTexto(referencia)[i];
    return Comprimento(banco) < Comprimento(referencia);
}

// The library's own comparison, linked into this program: given constant
// texts, the export's search without its entry and without the counting.
__attribute__((noinline)) int32_t QZP_CONVENCAO SoABusca(QZP_Texto referencia, QZP_Texto banco)
{
    return qzp::VersaoBancoEhMenor(referencia, banco, __builtin_return_address(0)) ? 1 : 0;
}

__attribute__((noinline)) int32_t QZP_CONVENCAO LacoSimples(QZP_Texto referencia, QZP_Texto banco)
{
    const std::size_t n = std::min(Comprimento(referencia), Comprimento(banco));
    const QZP_Unidade *r = QZP_UnidadesTexto(referencia);
    const QZP_Unidade *b = QZP_UnidadesTexto(banco);
    std::size_t i = 0;
    while (i < n && b[i] == r[i])
        ++i;
    return Decide(referencia, banco, i);
}

using FuncaoCompareStringOrdinal = int(WINAPI *)(LPCWSTR, int, LPCWSTR, int, BOOL);
FuncaoCompareStringOrdinal CompareStringOrdinalDoSistema;

__attribute__((noinline)) int32_t QZP_CONVENCAO PorCompareStringOrdinal(QZP_Texto referencia,
                                                                        QZP_Texto banco)
{
    return Opaco(CompareStringOrdinalDoSistema)(
               reinterpret_cast<LPCWSTR>(QZP_UnidadesTexto(banco)), QZP_ComprimentoTexto(banco),
               reinterpret_cast<LPCWSTR>(QZP_UnidadesTexto(referencia)),
               QZP_ComprimentoTexto(referencia), FALSE) == CSTR_LESS_THAN;
}

using FuncaoMemcmp = int(__cdecl *)(const void *, const void *, std::size_t);
FuncaoMemcmp MemcmpDoMsvcrt;

// For its speed only: on a little-endian machine memcmp's byte order is not
// the order of the code units.
__attribute__((noinline)) int32_t QZP_CONVENCAO PorMemcmp(QZP_Texto referencia, QZP_Texto banco)
{
    const std::size_t n = std::min(Comprimento(referencia), Comprimento(banco));
    const int c = Opaco(MemcmpDoMsvcrt)(QZP_UnidadesTexto(banco), QZP_UnidadesTexto(referencia),
                                        n * sizeof(QZP_Unidade));
    return c != 0 ? c < 0 : Comprimento(banco) < Comprimento(referencia);
}

// Does nothing, through the same loop: what the machine's cores give when
// they share nothing at all.
__attribute__((noinline)) int32_t QZP_CONVENCAO Nada(QZP_Texto referencia, QZP_Texto banco)
{
    Consome(referencia);
    Consome(banco);
    return 0;
}

// -- The version line and loading ------------------------------------------------

// Where this program's texts live: the process heap, called directly.
struct Heap {
    std::size_t bytes;
};

void *Obtem(const Heap &heap)
{
    return HeapAlloc(GetProcessHeap(), 0, Opaco(heap.bytes));
}

void Libera([[maybe_unused]] const Heap &heap, void *bloco)
{
    HeapFree(GetProcessHeap(), 0, Opaco(bloco));
}

void LacoCarga(const void *contexto, std::int64_t voltas)
{
    const auto *nome = static_cast<const wchar_t *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        HMODULE modulo = LoadLibraryW(Opaco(nome));
        if (!modulo)
            Falha("LoadLibrary");
        FreeLibrary(modulo);
    }
}

// -- Lengths -------------------------------------------------------------------

// Bytes of each cache level, 1 to 3, of data, as Windows reports them.
std::vector<std::size_t> Caches()
{
    std::vector<std::size_t> caches(4, 0);
    DWORD bytes = 0;
    GetLogicalProcessorInformation(nullptr, &bytes);
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> info(
        bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) + 1);
    if (!GetLogicalProcessorInformation(info.data(), &bytes))
        return caches;
    info.resize(bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
    for (const auto &c : info)
        if (c.Relationship == RelationCache && c.Cache.Level >= 1 && c.Cache.Level <= 3 &&
            c.Cache.Type != CacheInstruction)
            caches[c.Cache.Level] = std::max<std::size_t>(caches[c.Cache.Level], c.Cache.Size);
    return caches;
}

const char *OndeCabe(const std::vector<std::size_t> &caches, std::size_t bytes)
{
    static const char *const nomes[] = {"", "L1", "L2", "L3"};
    for (std::size_t nivel = 1; nivel <= 3; ++nivel)
        if (caches[nivel] != 0 && bytes <= caches[nivel])
            return nomes[nivel];
    return "memory";
}

// 16 as "16", 4096 as "4 Ki", or with `unidade` after them, as "16 B" and
// "4 KiB".
std::string Binario(double n, const std::string &unidade)
{
    static const char *const prefixos[] = {"", "Ki", "Mi"};
    int k = 0;
    for (; k < 2 && n >= 1024; ++k)
        n /= 1024;
    const std::string sufixo = prefixos[k] + unidade;
    return Formata("%.0f", n) + (sufixo.empty() ? "" : " " + sufixo);
}

// -- The figures ---------------------------------------------------------------

// First, while neither module is loaded: what loading one costs.
void Carga()
{
    if (GetModuleHandleW(L"QZPravelo01.dll") || GetModuleHandleW(L"QZPVazio.dll"))
        Falha("loading is timed before any figure loads the DLL");
    const Medicao m = Intercala({{LacoCarga, L"QZPravelo01.dll"}, {LacoCarga, L"QZPVazio.dll"}});
    Linha("LoadLibrary + FreeLibrary of QZPravelo01.dll", Tempo(m.ns[0]),
          "empty DLL, same toolchain, flags and start-up: " + Tempo(m.ns[1]), Razao(m, 0, 1),
          Meta::NoMaximo, 1.2);
}

void Curta()
{
    const TextoDeTeste referencia(CurtaReferencia, Forma::Contado);
    const TextoDeTeste banco(CurtoBanco, Forma::Contado);
    const Par a{Comparacao(), referencia.Referencia(), banco.Referencia()};
    const Par b{Piso(), referencia.Referencia(), banco.Referencia()};
    const Medicao m = Intercala({CorpoDe(a), CorpoDe(b)});
    Linha("Short compare via the export (8 units, differ in the last)", Tempo(m.ns[0]),
          "floor module, takes and gives back both references: " + Tempo(m.ns[1]), Razao(m, 0, 1),
          Meta::NoMaximo, 1.10);
}

// Every short case of the tests' table, one call each a turn.
struct Casos {
    QZP_PFN_VersaoBancoEhMenor funcao;
    std::vector<Par> pares;
};

void LacoCasos(const void *contexto, std::int64_t voltas)
{
    const auto &casos = *static_cast<const Casos *>(contexto);
    int32_t soma = 0;
    for (std::int64_t i = 0; i < voltas; ++i)
        for (const Par &par : casos.pares)
            soma += Opaco(casos.funcao)(Opaco(par.referencia), Opaco(par.banco));
    Consome(soma);
}

void TabelaDeCasos()
{
    std::deque<TextoDeTeste> textos;
    Casos casos{Comparacao(), {}};
    std::size_t maisLongo = 0;
    for (const auto &caso : teste::CasosComparacao()) {
        if (caso.referencia.size() >= 32 || caso.banco.size() >= 32)
            continue;
        const QZP_Texto referencia =
            textos.emplace_back(caso.referencia, Forma::Contado).Referencia();
        const QZP_Texto banco = textos.emplace_back(caso.banco, Forma::Contado).Referencia();
        casos.pares.push_back({casos.funcao, referencia, banco});
        maisLongo = std::max({maisLongo, caso.referencia.size(), caso.banco.size()});
    }
    Casos noPiso = casos;
    noPiso.funcao = Piso();
    const Medicao m = Intercala({{LacoCasos, &casos}, {LacoCasos, &noPiso}});
    const auto porChamada = static_cast<double>(casos.pares.size());
    Linha("Short compares via the export: the tests' " + Formata("%.0f", porChamada) +
              " cases of 0 to " + Formata("%.0f", static_cast<double>(maisLongo)) +
              " units, a call each",
          Tempo(m.ns[0] / porChamada) + " a call",
          "floor module: " + Tempo(m.ns[1] / porChamada) + " a call", Razao(m, 0, 1), Meta::Relatar,
          0);
}

// What a long comparison is held to, in the order of the plot's columns: the
// export first; the same search linked in, on constant texts; then what a
// host would otherwise reach for.
struct Candidato {
    const char *nome;
    QZP_PFN_VersaoBancoEhMenor funcao;
    Forma forma;
};

// The comparison of two texts equal but in their last unit, by length, from 1
// unit to 16 Mi by factors of 4: through the export at every length, and
// through every candidate up to the long pair's 1 Mi units, all in one
// interleaving. From it come the long compare's figures (at 1 Mi units), the
// table of lengths (16 units on) with its slope, and the plot's figures (to 1
// Mi units).
void Comprimentos()
{
    CompareStringOrdinalDoSistema = Resolve<FuncaoCompareStringOrdinal>(
        GetModuleHandleW(L"kernel32.dll"), "CompareStringOrdinal");
    MemcmpDoMsvcrt = Resolve<FuncaoMemcmp>(GetModuleHandleW(L"msvcrt.dll"), "memcmp");
    const Candidato candidatos[] = {
        {"DLL_VersaoBancoEhMenor, the export", Comparacao(), Forma::Contado},
        {"the same comparison linked in, on constant texts (no entry, no counting)", SoABusca,
         Forma::Constante},
        {"CompareStringOrdinal (Wine's)", PorCompareStringOrdinal, Forma::Contado},
        {"msvcrt memcmp (Wine's)", PorMemcmp, Forma::Contado},
        {"plain unit-by-unit loop", LacoSimples, Forma::Contado}};
    constexpr std::size_t quantos = std::size(candidatos);

    // Each candidate's pair of each length, in its own texts; where each
    // length's candidates begin among those timed.
    std::vector<std::size_t> comprimentos;
    std::vector<std::size_t> inicio;
    std::deque<TextoDeTeste> textos;
    std::deque<Par> pares;
    std::vector<Corpo> corpos;
    for (std::size_t n = 1; n <= std::size_t{16} << 20; n *= 4) {
        comprimentos.push_back(n);
        inicio.push_back(corpos.size());
        for (std::size_t c = 0; c < (n <= Longo ? quantos : 1); ++c) {
            const Forma forma = candidatos[c].forma;
            const QZP_Texto referencia =
                textos.emplace_back(TextoLongo(n, u'8'), forma).Referencia();
            const QZP_Texto banco = textos.emplace_back(TextoLongo(n, u'7'), forma).Referencia();
            corpos.push_back(
                CorpoDe(pares.emplace_back(Par{candidatos[c].funcao, referencia, banco})));
        }
    }
    const Medicao m = Intercala(corpos);
    const auto ns = [&](std::size_t k, std::size_t c) { return m.ns[inicio[k] + c]; };

    // The long pair.
    const auto longo = static_cast<std::size_t>(
        std::find(comprimentos.begin(), comprimentos.end(), Longo) - comprimentos.begin());
    const double bytesLongos = 2.0 * Longo * sizeof(QZP_Unidade);
    const auto medida = [&](std::size_t c) {
        return Tempo(ns(longo, c)) + ", " + Vazao(bytesLongos / ns(longo, c));
    };
    const auto contra = [&](std::size_t c) {
        return std::string(candidatos[c].nome) + ": " + medida(c);
    };
    const auto razao = [&](std::size_t c) { return Razao(m, inicio[longo], inicio[longo] + c); };
    Linha("Long compare via the export (1 Mi units, differ in the last): what the call and the "
          "borrow add",
          medida(0), contra(1), razao(1), Meta::NoMaximo, 1.10);
    for (std::size_t c = 2; c < quantos; ++c)
        Linha("Long compare, peer", medida(0), contra(c), razao(c), Meta::Relatar, 0);

    const std::vector<std::size_t> caches = Caches();
    std::printf("C|| Length (units) | Both texts | Fit in | Per compare | Per unit | Throughput | "
                "Time vs 4x shorter |\nC||---|---|---|---|---|---|---|\n");
    // Least squares of log(time) against log(length), from 1 Ki units on,
    // where the call's fixed cost no longer weighs.
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double sxy = 0;
    int pontos = 0;
    for (std::size_t k = 0; k < comprimentos.size(); ++k) {
        if (comprimentos[k] < 16)
            continue;
        const double n = static_cast<double>(comprimentos[k]);
        const double bytes = 2 * n * sizeof(QZP_Unidade);
        std::printf("C|| %s | %s | %s | %s | %s | %s | %s |\n", Binario(n, "").c_str(),
                    Binario(bytes, "B").c_str(), OndeCabe(caches, static_cast<std::size_t>(bytes)),
                    Tempo(ns(k, 0)).c_str(), Formata("%.3f ns", ns(k, 0) / n).c_str(),
                    Vazao(bytes / ns(k, 0)).c_str(),
                    comprimentos[k] == 16 ? ""
                                          : Formata("%.2f x", ns(k, 0) / ns(k - 1, 0)).c_str());
        if (comprimentos[k] >= 1024) {
            sx += std::log(n);
            sy += std::log(ns(k, 0));
            sxx += std::log(n) * std::log(n);
            sxy += std::log(n) * std::log(ns(k, 0));
            ++pontos;
        }
    }
    const double inclinacao = (pontos * sxy - sx * sy) / (pontos * sxx - sx * sx);
    Linha("Compare cost as length grows, 16 units to 16 Mi units (table below)",
          Formata("log-log slope %.2f from 1 Ki units", inclinacao), "linear: slope 1.00",
          inclinacao, Meta::NoMaximo, 1.25);

    // The plot's figures: a row of titles, then the length and each
    // candidate's nanoseconds a compare.
    std::printf("P|Length (units)");
    for (const Candidato &candidato : candidatos)
        std::printf("\t%s", candidato.nome);
    std::printf("\n");
    for (std::size_t k = 0; k < comprimentos.size() && comprimentos[k] <= Longo; ++k) {
        std::printf("P|%zu", comprimentos[k]);
        for (std::size_t c = 0; c < quantos; ++c)
            std::printf("\t%.4g", ns(k, c));
        std::printf("\n");
    }
    std::fflush(stdout);
}

void Versao()
{
    const auto exportacao = Exportacao<QZP_PFN_VersaoPravelo01>("DLL_VersaoPravelo01");
    const Heap heap{BytesDaLinha(exportacao)};
    const Medicao m = MedeVersao(exportacao, heap);
    const std::string mesmos =
        " of the same " + Formata("%.0f", static_cast<double>(heap.bytes)) + " bytes";
    Linha("DLL_VersaoPravelo01, and the host releasing the result", Tempo(m.ns[0]),
          "HeapAlloc + HeapFree" + mesmos + ": " + Tempo(m.ns[1]), Razao(m, 0, 1), Meta::NoMaximo,
          1.05);
    Linha("DLL_VersaoPravelo01, against the heap pair and the release's interlocked decrement",
          Tempo(m.ns[0]),
          "HeapAlloc + InterlockedDecrement + HeapFree" + mesmos + ": " + Tempo(m.ns[2]),
          Razao(m, 0, 2), Meta::Relatar, 0);
}

// In this program, which does not import borlndmm.dll, the helpers' texts are
// blocks of the process heap; what is left of the choice on each call is the
// read of the unit's kept answer and the call through it.
void Ajudantes()
{
    const Curto curto{reinterpret_cast<const std::uint16_t *>(CurtaReferencia.data()),
                      static_cast<std::int32_t>(CurtaReferencia.size())};
    const Medicao m = Intercala({{LacoAjudantes, &curto}, {LacoAjudantesDiretos, &curto}});
    const Medicao escolha = Intercala({{LacoEscolha, nullptr}});
    Linha("QZP_CriaTexto + QZP_LiberaTexto of 8 units on the process heap, the choice kept in "
          "the unit",
          Tempo(m.ns[0]) + ", the kept choice adds " + Acrescimo(m.ns[1], Razao(m, 0, 1)) +
              "; made once: " + Tempo(escolha.ns[0]),
          "the same helpers given HeapAlloc and HeapFree: " + Tempo(m.ns[1]), Razao(m, 0, 1),
          Meta::Relatar, 0);
}

// The first processors the process may run on, at most `maximo`, one
// affinity mask each.
std::vector<DWORD_PTR> Processadores(std::size_t maximo)
{
    DWORD_PTR doProcesso = 0;
    DWORD_PTR doSistema = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &doProcesso, &doSistema);
    std::vector<DWORD_PTR> processadores;
    for (DWORD_PTR bit = 1; bit != 0 && processadores.size() < maximo; bit <<= 1)
        if (doProcesso & bit)
            processadores.push_back(bit);
    return processadores;
}

// N threads against N times one thread. One thread is timed on each of the
// N processors in turn and their rates are added up, so that processors of
// unequal speed (a virtual machine's, say) weigh as they do when all run.
void Fios()
{
    const QZP_PFN_VersaoBancoEhMenor exportacao = Comparacao();
    const std::vector<DWORD_PTR> processadores = Processadores(8);
    const std::size_t n = processadores.size();
    std::deque<TextoDeTeste> textos;
    const auto par = [&](QZP_PFN_VersaoBancoEhMenor funcao) {
        return Par{funcao, textos.emplace_back(CurtaReferencia, Forma::Contado).Referencia(),
                   textos.emplace_back(CurtoBanco, Forma::Contado).Referencia()};
    };
    std::vector<Par> proprias;
    std::vector<Par> vazias;
    for (std::size_t k = 0; k < n; ++k) {
        proprias.push_back(par(exportacao));
        vazias.push_back({Nada, proprias[k].referencia, proprias[k].banco});
    }
    const Par compartilhada = par(exportacao);

    // The runs of one round: one thread on each processor, then all of them,
    // on texts of their own and on the shared pair; the same for a function
    // that does nothing.
    std::vector<std::vector<Fio>> cenarios;
    std::vector<Fio> separados;
    std::vector<Fio> juntos;
    std::vector<Fio> aToa;
    for (std::size_t k = 0; k < n; ++k) {
        cenarios.push_back({{CorpoDe(proprias[k]), processadores[k]}});
        separados.push_back({CorpoDe(proprias[k]), processadores[k]});
        juntos.push_back({CorpoDe(compartilhada), processadores[k]});
        aToa.push_back({CorpoDe(vazias[k]), processadores[k]});
    }
    for (std::size_t k = 0; k < n; ++k)
        cenarios.push_back({aToa[k]});
    const std::size_t iSeparados = cenarios.size();
    cenarios.push_back(separados);
    cenarios.push_back(juntos);
    cenarios.push_back(aToa);

    std::vector<std::int64_t> voltas;
    for (const auto &cenario : cenarios)
        voltas.push_back(VoltasPorFio(cenario, SegundosPorLoteDeFios));
    std::vector<double> rodada(cenarios.size());
    std::vector<double> somas;
    std::vector<double> vazoes[3];
    std::vector<double> razoes[3];
    std::vector<double> razoesDaMaquina;
    for (int r = 0; r < Rodadas; ++r) {
        for (std::size_t j = 0; j < cenarios.size(); ++j) {
            const std::size_t k = r % 2 ? cenarios.size() - 1 - j : j;
            rodada[k] = VazaoDosFios(cenarios[k], voltas[k]);
        }
        double soma = 0;
        double somaAToa = 0;
        for (std::size_t k = 0; k < n; ++k) {
            soma += rodada[k];
            somaAToa += rodada[n + k];
        }
        somas.push_back(soma);
        const double sozinhos[3] = {soma, soma, somaAToa};
        for (std::size_t c = 0; c < 3; ++c) {
            vazoes[c].push_back(rodada[iSeparados + c]);
            razoes[c].push_back(rodada[iSeparados + c] / sozinhos[c]);
        }
        razoesDaMaquina.push_back(razoes[0].back() / razoes[2].back());
    }
    const auto chamadas = [](double porSegundo) {
        return Formata("%.1f M calls/s", porSegundo / 1e6);
    };
    const auto fios = static_cast<double>(n);
    const std::string quantos = Formata("%.0f", fios);
    const std::string contra = quantos + " x one thread: " + chamadas(Mediana(somas));
    Linha(quantos + " threads, each comparing its own short texts (aggregate)",
          chamadas(Mediana(vazoes[0])), contra, Mediana(razoes[0]), Meta::NoMinimo, 0.8);
    Linha(quantos + " threads on one shared pair of short texts (aggregate)",
          chamadas(Mediana(vazoes[1])) + ", " + Tempo(fios * 1e9 / Mediana(vazoes[1])) + " a call",
          contra + ", " + Tempo(fios * 1e9 / Mediana(somas)) + " a call", Mediana(razoes[1]),
          Meta::Relatar, 0);
    Linha(quantos + " threads calling a function that does nothing: the machine's own scaling",
          chamadas(Mediana(vazoes[2])), quantos + " x one thread, timed the same way",
          Mediana(razoes[2]), Meta::Relatar, 0);
    Linha(quantos + " threads on their own short texts, against the machine's own scaling",
          Formata("%.2f x", Mediana(razoes[0])), Formata("%.2f x", Mediana(razoes[2])),
          Mediana(razoesDaMaquina), Meta::Relatar, 0);
}

} // namespace

} // namespace qzp::bench

int main(int argc, char **argv)
{
    using namespace qzp::bench;
    return Roda(argc, argv, {Carga, Curta, TabelaDeCasos, Comprimentos, Versao, Ajudantes, Fios});
}
