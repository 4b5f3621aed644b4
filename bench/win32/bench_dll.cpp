// Benchmarks of the built QZPravelo01.dll, run under Wine: each export against
// the least its contract allows and against the peers a host would otherwise
// reach for. Every figure is a ratio measured within this one run.
//   bench_dll [RODADAS]
#include "QZPravelo01.h"
#include "bench/tabela.h"
#include "bench/win32/medida.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <emmintrin.h>
#include <windows.h>

namespace qzp::bench {

namespace {

// Each batch lasts about this long; the figure is the median of the rounds.
constexpr double SegundosPorLote = 0.02;
// Threads run longer, so that their start-up weighs less.
constexpr double SegundosPorLoteDeFios = 0.05;
int Rodadas = 15;

[[noreturn]] void Falha(const char *oque)
{
    std::fprintf(stderr, "bench: %s (error %lu)\n", oque, GetLastError());
    std::exit(1);
}

template <typename Funcao> Funcao Resolve(HMODULE modulo, const char *nome)
{
    auto *endereco = reinterpret_cast<void *>(GetProcAddress(modulo, nome));
    if (!endereco)
        Falha(nome);
    return reinterpret_cast<Funcao>(endereco);
}

std::size_t Comprimento(QZP_Texto texto)
{
    return static_cast<std::size_t>(QZP_ComprimentoTexto(texto));
}

QZP_Texto CriaTexto(std::size_t comprimento, QZP_Unidade unidade, QZP_Unidade ultima)
{
    const std::vector<QZP_Unidade> unidades(comprimento, unidade);
    QZP_Texto texto = QZP_CriaTexto(unidades.data(), static_cast<int32_t>(comprimento));
    if (!texto)
        Falha("out of memory");
    texto[comprimento - 1] = ultima;
    return texto;
}

// The short texts: two version texts of 8 units that differ in the last.
constexpr char16_t VersaoReferencia[] = u"1.2.3.46";
constexpr char16_t VersaoBanco[] = u"1.2.3.45";

QZP_Texto CriaTexto(const char16_t *unidades)
{
    std::vector<QZP_Unidade> copia;
    for (; *unidades; ++unidades)
        copia.push_back(*unidades);
    QZP_Texto texto = QZP_CriaTexto(copia.data(), static_cast<int32_t>(copia.size()));
    if (!texto)
        Falha("out of memory");
    return texto;
}

// -- What is compared --------------------------------------------------------

using FuncaoComparacao = int32_t(QZP_CONVENCAO *)(QZP_Texto, QZP_Texto);

struct Comparacao {
    FuncaoComparacao funcao;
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

// The same decision as the export's, by the first unit that differs.
int32_t Decide(QZP_Texto referencia, QZP_Texto banco, std::size_t i)
{
    const std::size_t n = std::min(Comprimento(referencia), Comprimento(banco));
    if (i < n)
        return banco[i] < referencia[i];
    return Comprimento(banco) < Comprimento(referencia);
}

// The hand-written SSE2 search the export is held to: 32 units a step, the
// four blocks' equalities folded into one mask, then the block that differs.
std::size_t DiferencaSse2(const QZP_Unidade *a, const QZP_Unidade *b, std::size_t n)
{
    const auto *x = reinterpret_cast<const __m128i *>(a);
    const auto *y = reinterpret_cast<const __m128i *>(b);
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32, x += 4, y += 4) {
        const __m128i e0 = _mm_cmpeq_epi16(_mm_loadu_si128(x), _mm_loadu_si128(y));
        const __m128i e1 = _mm_cmpeq_epi16(_mm_loadu_si128(x + 1), _mm_loadu_si128(y + 1));
        const __m128i e2 = _mm_cmpeq_epi16(_mm_loadu_si128(x + 2), _mm_loadu_si128(y + 2));
        const __m128i e3 = _mm_cmpeq_epi16(_mm_loadu_si128(x + 3), _mm_loadu_si128(y + 3));
        if (_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(e0, e1), _mm_and_si128(e2, e3))) !=
            0xFFFF)
            break;
    }
    for (; i + 8 <= n; i += 8, ++x, ++y) {
        const unsigned diferentes = static_cast<unsigned>(_mm_movemask_epi8(
                                        _mm_cmpeq_epi16(_mm_loadu_si128(x), _mm_loadu_si128(y)))) ^
                                    0xFFFFu;
        if (diferentes)
            return i + static_cast<std::size_t>(__builtin_ctz(diferentes)) / 2;
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

__attribute__((noinline)) int32_t QZP_CONVENCAO BuscaSse2(QZP_Texto referencia, QZP_Texto banco)
{
    const std::size_t n = std::min(Comprimento(referencia), Comprimento(banco));
    return Decide(referencia, banco, DiferencaSse2(banco, referencia, n));
}

__attribute__((noinline)) int32_t QZP_CONVENCAO LacoSimples(QZP_Texto referencia, QZP_Texto banco)
{
    const std::size_t n = std::min(Comprimento(referencia), Comprimento(banco));
    std::size_t i = 0;
    while (i < n && banco[i] == referencia[i])
        ++i;
    return Decide(referencia, banco, i);
}

using FuncaoCompareStringOrdinal = int(WINAPI *)(LPCWSTR, int, LPCWSTR, int, BOOL);
FuncaoCompareStringOrdinal CompareStringOrdinalDoSistema;

__attribute__((noinline)) int32_t QZP_CONVENCAO PorCompareStringOrdinal(QZP_Texto referencia,
                                                                        QZP_Texto banco)
{
    return Opaco(CompareStringOrdinalDoSistema)(
               reinterpret_cast<LPCWSTR>(banco), QZP_ComprimentoTexto(banco),
               reinterpret_cast<LPCWSTR>(referencia), QZP_ComprimentoTexto(referencia),
               FALSE) == CSTR_LESS_THAN;
}

using FuncaoMemcmp = int(__cdecl *)(const void *, const void *, std::size_t);
FuncaoMemcmp MemcmpDoMsvcrt;

// For its speed only: on a little-endian machine memcmp's byte order is not
// the order of the code units.
__attribute__((noinline)) int32_t QZP_CONVENCAO PorMemcmp(QZP_Texto referencia, QZP_Texto banco)
{
    const std::size_t n = std::min(Comprimento(referencia), Comprimento(banco));
    const int c = Opaco(MemcmpDoMsvcrt)(banco, referencia, n * sizeof(QZP_Unidade));
    return c != 0 ? c < 0 : Comprimento(banco) < Comprimento(referencia);
}

// -- The other exports ---------------------------------------------------------

using FuncaoVersao = void(QZP_CONVENCAO *)(QZP_Texto *);

void LacoVersao(const void *contexto, std::int64_t voltas)
{
    const auto funcao = *static_cast<const FuncaoVersao *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        QZP_Texto texto = nullptr;
        Opaco(funcao)(&texto);
        QZP_LiberaTexto(&texto);
    }
}

void LacoHeap(const void *contexto, std::int64_t voltas)
{
    const std::size_t bytes = *static_cast<const std::size_t *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        void *bloco = HeapAlloc(GetProcessHeap(), 0, Opaco(bytes));
        HeapFree(GetProcessHeap(), 0, Opaco(bloco));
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

// -- Threads -------------------------------------------------------------------

struct Fio {
    const Comparacao *comparacao;
    std::int64_t voltas;
    std::atomic<int> *prontos;
    std::atomic<bool> *partida;
    double inicio;
    double fim;
};

DWORD WINAPI RodaFio(LPVOID parametro)
{
    auto &fio = *static_cast<Fio *>(parametro);
    fio.prontos->fetch_add(1);
    while (!fio.partida->load(std::memory_order_acquire))
        _mm_pause();
    fio.inicio = Agora();
    LacoComparacao(fio.comparacao, fio.voltas);
    fio.fim = Agora();
    return 0;
}

// Threads that start together, each making its comparison `voltas` times on
// a processor of its own.
struct Cenario {
    std::vector<const Comparacao *> comparacoes;
    std::vector<DWORD_PTR> processadores; // an affinity mask per thread
};

// Calls per second of all the scenario's threads together, from the first
// start to the last end.
double VazaoDosFios(const Cenario &cenario, std::int64_t voltas)
{
    const std::size_t n = cenario.comparacoes.size();
    std::atomic<int> prontos{0};
    std::atomic<bool> partida{false};
    std::vector<Fio> fios(n);
    std::vector<HANDLE> alcas(n);
    for (std::size_t k = 0; k < n; ++k) {
        fios[k] = {cenario.comparacoes[k], voltas, &prontos, &partida, 0, 0};
        alcas[k] = CreateThread(nullptr, 0, RodaFio, &fios[k], CREATE_SUSPENDED, nullptr);
        if (!alcas[k])
            Falha("CreateThread");
        SetThreadAffinityMask(alcas[k], cenario.processadores[k]);
        ResumeThread(alcas[k]);
    }
    while (prontos.load() != static_cast<int>(n))
        Sleep(0);
    partida.store(true, std::memory_order_release);
    WaitForMultipleObjects(static_cast<DWORD>(n), alcas.data(), TRUE, INFINITE);
    double inicio = fios[0].inicio;
    double fim = fios[0].fim;
    for (const Fio &fio : fios) {
        inicio = std::min(inicio, fio.inicio);
        fim = std::max(fim, fio.fim);
    }
    for (HANDLE alca : alcas)
        CloseHandle(alca);
    return static_cast<double>(n) * static_cast<double>(voltas) / (fim - inicio);
}

// How many calls make each thread's batch last about SegundosPorLoteDeFios.
std::int64_t VoltasPorFio(const Cenario &cenario)
{
    constexpr std::int64_t ensaio = 20000;
    const double porFio =
        VazaoDosFios(cenario, ensaio) / static_cast<double>(cenario.comparacoes.size());
    return std::max<std::int64_t>(ensaio,
                                  static_cast<std::int64_t>(porFio * SegundosPorLoteDeFios));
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

// A text on cache lines of its own, as the texts of different records are:
// 128 bytes, since some processors fetch lines in pairs.
struct alignas(128) TextoEmLinha {
    QZP_CabecalhoTexto cabecalho;
    QZP_Unidade unidades[60];
};

QZP_Texto Escreve(TextoEmLinha &linha, const char16_t *unidades)
{
    int32_t n = 0;
    for (; unidades[n]; ++n)
        linha.unidades[n] = unidades[n];
    linha.unidades[n] = 0;
    linha.cabecalho = {1, n};
    return linha.unidades;
}

// -- Lengths -------------------------------------------------------------------

struct Caches {
    std::size_t nivel[4] = {0, 0, 0, 0}; // bytes per level, 1 to 3
};

Caches LeCaches()
{
    Caches caches;
    DWORD bytes = 0;
    GetLogicalProcessorInformation(nullptr, &bytes);
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> info(
        bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) + 1);
    if (!GetLogicalProcessorInformation(info.data(), &bytes))
        return caches;
    for (std::size_t k = 0; k < bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION); ++k) {
        const auto &c = info[k];
        if (c.Relationship == RelationCache && c.Cache.Level >= 1 && c.Cache.Level <= 3 &&
            c.Cache.Type != CacheInstruction)
            caches.nivel[c.Cache.Level] =
                std::max<std::size_t>(caches.nivel[c.Cache.Level], c.Cache.Size);
    }
    return caches;
}

const char *OndeCabe(const Caches &caches, std::size_t bytes)
{
    static const char *const nomes[] = {"", "L1", "L2", "L3"};
    for (int nivel = 1; nivel <= 3; ++nivel)
        if (caches.nivel[nivel] != 0 && bytes <= caches.nivel[nivel])
            return nomes[nivel];
    return "memory";
}

std::string Bytes(double bytes)
{
    if (bytes < 1024)
        return Formata("%.0f B", bytes);
    if (bytes < 1024 * 1024)
        return Formata("%.0f KiB", bytes / 1024);
    return Formata("%.0f MiB", bytes / 1024 / 1024);
}

std::string Unidades(std::size_t n)
{
    if (n < 1024)
        return Formata("%.0f", static_cast<double>(n));
    if (n < 1024 * 1024)
        return Formata("%.0f Ki", static_cast<double>(n) / 1024);
    return Formata("%.0f Mi", static_cast<double>(n) / 1024 / 1024);
}

// The comparison of two texts equal but in their last unit, from 16 units to
// 16 Mi: the table of lengths, and its slope in the table of figures.
void Comprimentos(FuncaoComparacao exportacao)
{
    std::vector<std::size_t> comprimentos;
    for (std::size_t n = 16; n <= std::size_t{16} << 20; n *= 4)
        comprimentos.push_back(n);
    std::vector<Comparacao> comparacoes;
    for (const std::size_t n : comprimentos)
        comparacoes.push_back({exportacao, CriaTexto(n, u'7', u'8'), CriaTexto(n, u'7', u'7')});
    std::vector<Corpo> corpos;
    for (const Comparacao &c : comparacoes)
        corpos.push_back(CorpoDe(c));
    const Medicao medicao = Intercala(corpos, Rodadas, SegundosPorLote);

    const Caches caches = LeCaches();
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
        std::printf("C|| %s | %s | %s | %s | %s | %s | %s |\n", Unidades(comprimentos[k]).c_str(),
                    Bytes(bytes).c_str(), OndeCabe(caches, static_cast<std::size_t>(bytes)),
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
    for (const Comparacao &c : comparacoes) {
        QZP_Texto referencia = c.referencia;
        QZP_Texto banco = c.banco;
        QZP_LiberaTexto(&referencia);
        QZP_LiberaTexto(&banco);
    }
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

void Curta(FuncaoComparacao exportacao, FuncaoComparacao piso)
{
    QZP_Texto referencia = CriaTexto(VersaoReferencia);
    QZP_Texto banco = CriaTexto(VersaoBanco);
    const Comparacao a{exportacao, referencia, banco};
    const Comparacao b{piso, referencia, banco};
    const Medicao m = Intercala({CorpoDe(a), CorpoDe(b)}, Rodadas, SegundosPorLote);
    Linha("Short compare via the export (8 units, differ in the last)", Tempo(m.ns[0]),
          "floor module, takes and gives back both references: " + Tempo(m.ns[1]), m.razoes[1],
          Meta::NoMaximo, 1.25);
    QZP_LiberaTexto(&referencia);
    QZP_LiberaTexto(&banco);
}

void Longa(FuncaoComparacao exportacao)
{
    constexpr std::size_t n = std::size_t{1} << 20;
    QZP_Texto referencia = CriaTexto(n, u'7', u'8');
    QZP_Texto banco = CriaTexto(n, u'7', u'7');
    const Comparacao candidatos[] = {{exportacao, referencia, banco},
                                     {BuscaSse2, referencia, banco},
                                     {PorCompareStringOrdinal, referencia, banco},
                                     {PorMemcmp, referencia, banco},
                                     {LacoSimples, referencia, banco}};
    std::vector<Corpo> corpos;
    for (const Comparacao &c : candidatos)
        corpos.push_back(CorpoDe(c));
    const Medicao m = Intercala(corpos, Rodadas, SegundosPorLote);
    const double bytes = 2.0 * n * sizeof(QZP_Unidade);
    const std::string exportado = Tempo(m.ns[0]) + ", " + Vazao(bytes / m.ns[0]);
    const auto contra = [&](const char *quem, std::size_t k) {
        return std::string(quem) + ": " + Tempo(m.ns[k]) + ", " + Vazao(bytes / m.ns[k]);
    };
    Linha("Long compare via the export (1 Mi units, differ in the last)", exportado,
          contra("hand-written SSE2 first-mismatch search", 1), m.razoes[1], Meta::NoMaximo, 1.10);
    Linha("Long compare, peer", exportado, contra("CompareStringOrdinal (Wine's)", 2), m.razoes[2],
          Meta::Relatar, 0);
    Linha("Long compare, peer", exportado, contra("msvcrt memcmp (Wine's)", 3), m.razoes[3],
          Meta::Relatar, 0);
    Linha("Long compare, peer", exportado, contra("plain unit-by-unit loop", 4), m.razoes[4],
          Meta::Relatar, 0);
    QZP_LiberaTexto(&referencia);
    QZP_LiberaTexto(&banco);
}

void Versao(FuncaoVersao exportacao)
{
    QZP_Texto texto = nullptr;
    exportacao(&texto);
    std::size_t bytes = sizeof(QZP_CabecalhoTexto) + (Comprimento(texto) + 1) * sizeof(QZP_Unidade);
    QZP_LiberaTexto(&texto);
    const Medicao m =
        Intercala({{LacoVersao, &exportacao}, {LacoHeap, &bytes}}, Rodadas, SegundosPorLote);
    Linha("DLL_VersaoPravelo01, and the host releasing the result", Tempo(m.ns[0]),
          "HeapAlloc + HeapFree of the same " + Formata("%.0f", static_cast<double>(bytes)) +
              " bytes: " + Tempo(m.ns[1]),
          m.razoes[1], Meta::NoMaximo, 1.25);
}

// Does nothing, through the same loop: what the machine's cores give when
// they share nothing at all.
__attribute__((noinline)) int32_t QZP_CONVENCAO Nada(QZP_Texto referencia, QZP_Texto banco)
{
    Consome(referencia);
    Consome(banco);
    return 0;
}

// N threads against N times one thread. One thread is timed on each of the
// N processors in turn and their rates are added up, so that processors of
// unequal speed (a virtual machine's, say) weigh as they do when all run.
void Fios(FuncaoComparacao exportacao)
{
    const std::vector<DWORD_PTR> processadores = Processadores(8);
    const std::size_t n = processadores.size();
    std::vector<TextoEmLinha> linhas(2 * n + 2);
    std::vector<Comparacao> proprias(n);
    std::vector<Comparacao> vazias(n);
    Cenario separados{{}, processadores};
    Cenario aToa{{}, processadores};
    for (std::size_t k = 0; k < n; ++k) {
        proprias[k] = {exportacao, Escreve(linhas[2 * k], VersaoReferencia),
                       Escreve(linhas[2 * k + 1], VersaoBanco)};
        vazias[k] = {Nada, proprias[k].referencia, proprias[k].banco};
        separados.comparacoes.push_back(&proprias[k]);
        aToa.comparacoes.push_back(&vazias[k]);
    }
    const Comparacao compartilhada{exportacao, Escreve(linhas[2 * n], VersaoReferencia),
                                   Escreve(linhas[2 * n + 1], VersaoBanco)};
    const Cenario juntos{std::vector<const Comparacao *>(n, &compartilhada), processadores};

    // The runs of one round: one thread on each processor, then all of
    // them; for the export, and for a function that does nothing.
    std::vector<Cenario> cenarios;
    for (std::size_t k = 0; k < n; ++k)
        cenarios.push_back({{&proprias[k]}, {processadores[k]}});
    cenarios.push_back(separados);
    cenarios.push_back(juntos);
    for (std::size_t k = 0; k < n; ++k)
        cenarios.push_back({{&vazias[k]}, {processadores[k]}});
    cenarios.push_back(aToa);
    const std::size_t iSeparados = n;
    const std::size_t iJuntos = n + 1;
    const std::size_t iVazios = n + 2;
    const std::size_t iAToa = 2 * n + 2;

    std::vector<std::int64_t> voltas;
    for (const Cenario &cenario : cenarios)
        voltas.push_back(VoltasPorFio(cenario));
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
        double somaVazios = 0;
        for (std::size_t k = 0; k < n; ++k) {
            soma += rodada[k];
            somaVazios += rodada[iVazios + k];
        }
        somas.push_back(soma);
        const double medidas[3][2] = {
            {rodada[iSeparados], soma}, {rodada[iJuntos], soma}, {rodada[iAToa], somaVazios}};
        for (int m = 0; m < 3; ++m) {
            vazoes[m].push_back(medidas[m][0]);
            razoes[m].push_back(medidas[m][0] / medidas[m][1]);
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

void Tamanho(HMODULE modulo)
{
    wchar_t caminho[MAX_PATH];
    WIN32_FILE_ATTRIBUTE_DATA atributos;
    if (!GetModuleFileNameW(modulo, caminho, MAX_PATH) ||
        !GetFileAttributesExW(caminho, GetFileExInfoStandard, &atributos))
        Falha("the DLL's size");
    const double bytes = static_cast<double>(atributos.nFileSizeLow);
    Linha("Stripped DLL size", Formata("%.1f KiB", bytes / 1024) + Formata(" (%.0f bytes)", bytes),
          "24 KiB", bytes / (24 * 1024), Meta::NoMaximo, 1.0);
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
    const auto comparacao = Resolve<FuncaoComparacao>(dll, "DLL_VersaoBancoEhMenor");

    Curta(comparacao, Resolve<FuncaoComparacao>(piso, "PisoComparacao"));
    Longa(comparacao);
    Comprimentos(comparacao);
    Versao(Resolve<FuncaoVersao>(dll, "DLL_VersaoPravelo01"));
    Fios(comparacao);
    Tamanho(dll);

    FreeLibrary(piso);
    FreeLibrary(dll);
    return 0;
}
