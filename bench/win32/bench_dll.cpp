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
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qzp::bench {

namespace {

using teste::Forma;
using teste::TextoDeTeste;

// Each batch lasts about this long; the figure is the median of the rounds.
constexpr double SegundosPorLote = 0.02;
// Threads run longer, so that their start-up weighs less.
constexpr double SegundosPorLoteDeFios = 0.05;
int Rodadas = 15;

// The short pair: two version texts of 8 units that differ in the last.
constexpr std::u16string_view CurtaReferencia = u"1.2.3.46";
constexpr std::u16string_view CurtoBanco = u"1.2.3.45";

// A pair of `n` units equal but in the last, the reference's the larger.
std::u16string Longo(std::size_t n, char16_t ultima)
{
    return std::u16string(n - 1, u'7') + ultima;
}

// -- What is compared --------------------------------------------------------

struct Comparacao {
    QZP_PFN_VersaoBancoEhMenor funcao;
    QZP_Texto referencia;
    QZP_Texto banco;
};

void LacoComparacao(const void *contexto, std::int64_t voltas)
{
    const auto &c = *static_cast<const Comparacao *>(contexto);
    int32_t soma = 0;
    for (std::int64_t i = 0; i < voltas; ++i)
        soma += Opaco(c.funcao)(Opaco(c.referencia), Opaco(c.banco));
    Consome(soma);
}

Corpo CorpoDe(const Comparacao &comparacao)
{
    return {LacoComparacao, &comparacao};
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
    return qzp::VersaoBancoEhMenor(referencia, banco) ? 1 : 0;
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

void LacoHeap(const void *contexto, std::int64_t voltas)
{
    const std::size_t bytes = *static_cast<const std::size_t *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        void *bloco = HeapAlloc(GetProcessHeap(), 0, Opaco(bytes));
        HeapFree(GetProcessHeap(), 0, Opaco(bloco));
    }
}

// The heap pair with the one step the contract adds to it: the host gives
// back its reference by an interlocked decrement before the block is freed.
void LacoHeapContado(const void *contexto, std::int64_t voltas)
{
    const std::size_t bytes = *static_cast<const std::size_t *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        auto *bloco =
            static_cast<QZP_CabecalhoTexto *>(HeapAlloc(GetProcessHeap(), 0, Opaco(bytes)));
        bloco->Contagem = 1;
        if (InterlockedDecrement(reinterpret_cast<volatile LONG *>(&Opaco(bloco)->Contagem)) == 0)
            HeapFree(GetProcessHeap(), 0, bloco);
    }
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

void Carga()
{
    const Medicao m = Intercala({{LacoCarga, L"QZPravelo01.dll"}, {LacoCarga, L"QZPVazio.dll"}},
                                Rodadas, SegundosPorLote);
    Linha("LoadLibrary + FreeLibrary of QZPravelo01.dll", Tempo(m.ns[0]),
          "empty DLL, same toolchain, flags and start-up: " + Tempo(m.ns[1]), m.razoes[1],
          Meta::NoMaximo, 1.2);
}

void Curta(QZP_PFN_VersaoBancoEhMenor exportacao, QZP_PFN_VersaoBancoEhMenor piso)
{
    const TextoDeTeste referencia(CurtaReferencia, Forma::Contado);
    const TextoDeTeste banco(CurtoBanco, Forma::Contado);
    const Comparacao a{exportacao, referencia.Referencia(), banco.Referencia()};
    const Comparacao b{piso, referencia.Referencia(), banco.Referencia()};
    const Medicao m = Intercala({CorpoDe(a), CorpoDe(b)}, Rodadas, SegundosPorLote);
    Linha("Short compare via the export (8 units, differ in the last)", Tempo(m.ns[0]),
          "floor module, takes and gives back both references: " + Tempo(m.ns[1]), m.razoes[1],
          Meta::NoMaximo, 1.10);
}

// Every short case of the tests' table, one call each a turn.
struct Casos {
    QZP_PFN_VersaoBancoEhMenor funcao;
    std::vector<Comparacao> pares;
};

void LacoCasos(const void *contexto, std::int64_t voltas)
{
    const auto &casos = *static_cast<const Casos *>(contexto);
    int32_t soma = 0;
    for (std::int64_t i = 0; i < voltas; ++i)
        for (const Comparacao &par : casos.pares)
            soma += Opaco(casos.funcao)(Opaco(par.referencia), Opaco(par.banco));
    Consome(soma);
}

void TabelaDeCasos(QZP_PFN_VersaoBancoEhMenor exportacao, QZP_PFN_VersaoBancoEhMenor piso)
{
    std::deque<TextoDeTeste> textos;
    Casos casos{exportacao, {}};
    std::size_t maisLongo = 0;
    for (const auto &caso : teste::CasosComparacao()) {
        if (caso.referencia.size() >= 32 || caso.banco.size() >= 32)
            continue;
        const QZP_Texto referencia =
            textos.emplace_back(caso.referencia, Forma::Contado).Referencia();
        const QZP_Texto banco = textos.emplace_back(caso.banco, Forma::Contado).Referencia();
        casos.pares.push_back({exportacao, referencia, banco});
        maisLongo = std::max({maisLongo, caso.referencia.size(), caso.banco.size()});
    }
    Casos noPiso = casos;
    noPiso.funcao = piso;
    const Medicao m =
        Intercala({{LacoCasos, &casos}, {LacoCasos, &noPiso}}, Rodadas, SegundosPorLote);
    const auto porChamada = static_cast<double>(casos.pares.size());
    Linha("Short compares via the export: the tests' " + Formata("%.0f", porChamada) +
              " cases of 0 to " + Formata("%.0f", static_cast<double>(maisLongo)) +
              " units, a call each",
          Tempo(m.ns[0] / porChamada) + " a call",
          "floor module: " + Tempo(m.ns[1] / porChamada) + " a call", m.razoes[1], Meta::Relatar,
          0);
}

void Longa(QZP_PFN_VersaoBancoEhMenor exportacao)
{
    constexpr std::size_t n = std::size_t{1} << 20;
    const TextoDeTeste referencia(Longo(n, u'8'), Forma::Contado);
    const TextoDeTeste banco(Longo(n, u'7'), Forma::Contado);
    const TextoDeTeste referenciaConstante(Longo(n, u'8'), Forma::Constante);
    const TextoDeTeste bancoConstante(Longo(n, u'7'), Forma::Constante);
    const QZP_Texto r = referencia.Referencia();
    const QZP_Texto b = banco.Referencia();
    const Comparacao candidatos[] = {
        {exportacao, r, b},
        {SoABusca, referenciaConstante.Referencia(), bancoConstante.Referencia()},
        {PorCompareStringOrdinal, r, b},
        {PorMemcmp, r, b},
        {LacoSimples, r, b}};
    std::vector<Corpo> corpos;
    for (const Comparacao &c : candidatos)
        corpos.push_back(CorpoDe(c));
    const Medicao m = Intercala(corpos, Rodadas, SegundosPorLote);
    const double bytes = 2.0 * n * sizeof(QZP_Unidade);
    const std::string exportado = Tempo(m.ns[0]) + ", " + Vazao(bytes / m.ns[0]);
    const auto contra = [&](const char *quem, std::size_t k) {
        return std::string(quem) + ": " + Tempo(m.ns[k]) + ", " + Vazao(bytes / m.ns[k]);
    };
    Linha("Long compare via the export (1 Mi units, differ in the last): what the call and the "
          "borrow add",
          exportado,
          contra("the same comparison linked in, on constant texts (no entry, no counting)", 1),
          m.razoes[1], Meta::NoMaximo, 1.10);
    Linha("Long compare, peer", exportado, contra("CompareStringOrdinal (Wine's)", 2), m.razoes[2],
          Meta::Relatar, 0);
    Linha("Long compare, peer", exportado, contra("msvcrt memcmp (Wine's)", 3), m.razoes[3],
          Meta::Relatar, 0);
    Linha("Long compare, peer", exportado, contra("plain unit-by-unit loop", 4), m.razoes[4],
          Meta::Relatar, 0);
}

// The comparison of two texts equal but in their last unit, from 16 units to
// 16 Mi: the table of lengths, and its slope in the table of figures.
void Comprimentos(QZP_PFN_VersaoBancoEhMenor exportacao)
{
    std::vector<std::size_t> comprimentos;
    for (std::size_t n = 16; n <= std::size_t{16} << 20; n *= 4)
        comprimentos.push_back(n);
    std::deque<TextoDeTeste> textos;
    std::vector<Comparacao> comparacoes;
    for (const std::size_t n : comprimentos)
        comparacoes.push_back({exportacao,
                               textos.emplace_back(Longo(n, u'8'), Forma::Contado).Referencia(),
                               textos.emplace_back(Longo(n, u'7'), Forma::Contado).Referencia()});
    std::vector<Corpo> corpos;
    for (const Comparacao &c : comparacoes)
        corpos.push_back(CorpoDe(c));
    const Medicao medicao = Intercala(corpos, Rodadas, SegundosPorLote);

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
        const double n = static_cast<double>(comprimentos[k]);
        const double ns = medicao.ns[k];
        const double bytes = 2 * n * sizeof(QZP_Unidade);
        std::printf("C|| %s | %s | %s | %s | %s | %s | %s |\n", Binario(n, "").c_str(),
                    Binario(bytes, "B").c_str(), OndeCabe(caches, static_cast<std::size_t>(bytes)),
                    Tempo(ns).c_str(), Formata("%.3f ns", ns / n).c_str(),
                    Vazao(bytes / ns).c_str(),
                    k == 0 ? "" : Formata("%.2f x", ns / medicao.ns[k - 1]).c_str());
        if (comprimentos[k] >= 1024) {
            sx += std::log(n);
            sy += std::log(ns);
            sxx += std::log(n) * std::log(n);
            sxy += std::log(n) * std::log(ns);
            ++pontos;
        }
    }
    const double inclinacao = (pontos * sxy - sx * sy) / (pontos * sxx - sx * sx);
    Linha("Compare cost as length grows, 16 units to 16 Mi units (table below)",
          Formata("log-log slope %.2f from 1 Ki units", inclinacao), "linear: slope 1.00",
          inclinacao, Meta::NoMaximo, 1.25);
}

void Versao(QZP_PFN_VersaoPravelo01 exportacao)
{
    QZP_Texto texto = nullptr;
    exportacao(&texto);
    std::size_t bytes = sizeof(QZP_CabecalhoTexto) + (Comprimento(texto) + 1) * sizeof(QZP_Unidade);
    QZP_LiberaTexto(&texto);
    const Medicao m =
        Intercala({{LacoVersao, &exportacao}, {LacoHeap, &bytes}, {LacoHeapContado, &bytes}},
                  Rodadas, SegundosPorLote);
    const std::string mesmos =
        " of the same " + Formata("%.0f", static_cast<double>(bytes)) + " bytes";
    Linha("DLL_VersaoPravelo01, and the host releasing the result", Tempo(m.ns[0]),
          "HeapAlloc + HeapFree" + mesmos + ": " + Tempo(m.ns[1]), m.razoes[1], Meta::NoMaximo,
          1.05);
    Linha("DLL_VersaoPravelo01, against the heap pair and the release's interlocked decrement",
          Tempo(m.ns[0]),
          "HeapAlloc + InterlockedDecrement + HeapFree" + mesmos + ": " + Tempo(m.ns[2]),
          m.razoes[2], Meta::Relatar, 0);
}

// In this program, which does not import borlndmm.dll, the helpers' texts are
// blocks of the process heap; what is left of the choice on each call is the
// read of the unit's kept answer and the call through it.
void Ajudantes()
{
    const Curto curto{reinterpret_cast<const std::uint16_t *>(CurtaReferencia.data()),
                      static_cast<std::int32_t>(CurtaReferencia.size())};
    const Medicao m = Intercala({{LacoAjudantes, &curto}, {LacoAjudantesDiretos, &curto}}, Rodadas,
                                SegundosPorLote);
    const Medicao escolha = Intercala({{LacoEscolha, nullptr}}, Rodadas, SegundosPorLote);
    Linha("QZP_CriaTexto + QZP_LiberaTexto of 8 units on the process heap, the choice kept in "
          "the unit",
          Tempo(m.ns[0]) + ", the kept choice adds " + Acrescimo(m.ns[1], m.razoes[1]) +
              "; made once: " + Tempo(escolha.ns[0]),
          "the same helpers given HeapAlloc and HeapFree: " + Tempo(m.ns[1]), m.razoes[1],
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
void Fios(QZP_PFN_VersaoBancoEhMenor exportacao)
{
    const std::vector<DWORD_PTR> processadores = Processadores(8);
    const std::size_t n = processadores.size();
    std::deque<TextoDeTeste> textos;
    const auto par = [&](QZP_PFN_VersaoBancoEhMenor funcao) {
        return Comparacao{funcao, textos.emplace_back(CurtaReferencia, Forma::Contado).Referencia(),
                          textos.emplace_back(CurtoBanco, Forma::Contado).Referencia()};
    };
    std::vector<Comparacao> proprias;
    std::vector<Comparacao> vazias;
    for (std::size_t k = 0; k < n; ++k) {
        proprias.push_back(par(exportacao));
        vazias.push_back({Nada, proprias[k].referencia, proprias[k].banco});
    }
    const Comparacao compartilhada = par(exportacao);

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
    if (argc > 1)
        Rodadas = std::max(3, std::atoi(argv[1]));
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);

    CabecalhoFiguras();
    // First, while neither module is loaded: what loading one costs.
    Carga();

    HMODULE dll = LoadLibraryW(L"QZPravelo01.dll");
    HMODULE piso = LoadLibraryW(L"QZPPiso.dll");
    if (!dll || !piso)
        Falha("LoadLibrary");
    CompareStringOrdinalDoSistema = Resolve<FuncaoCompareStringOrdinal>(
        GetModuleHandleW(L"kernel32.dll"), "CompareStringOrdinal");
    MemcmpDoMsvcrt = Resolve<FuncaoMemcmp>(GetModuleHandleW(L"msvcrt.dll"), "memcmp");
    const auto comparacao = Resolve<QZP_PFN_VersaoBancoEhMenor>(dll, "DLL_VersaoBancoEhMenor");
    const auto noPiso = Resolve<QZP_PFN_VersaoBancoEhMenor>(piso, "PisoComparacao");

    Curta(comparacao, noPiso);
    TabelaDeCasos(comparacao, noPiso);
    Longa(comparacao);
    Comprimentos(comparacao);
    Versao(Resolve<QZP_PFN_VersaoPravelo01>(dll, "DLL_VersaoPravelo01"));
    Ajudantes();
    Fios(comparacao);

    FreeLibrary(piso);
    FreeLibrary(dll);
    return 0;
}
