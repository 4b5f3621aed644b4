#include "bench/win32/medida.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <emmintrin.h>

namespace qzp::bench {

int Rodadas = 15;

int Roda(int argc, char **argv, std::initializer_list<void (*)()> figuras)
{
    if (argc > 1)
        Rodadas = std::max(3, std::atoi(argv[1]));
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    for (const auto figura : figuras)
        figura();
    return 0;
}

HMODULE Modulo(const char *nome)
{
    HMODULE modulo = GetModuleHandleA(nome);
    if (!modulo)
        modulo = LoadLibraryA(nome);
    if (!modulo)
        Falha(nome);
    return modulo;
}

void LacoVersao(const void *contexto, std::int64_t voltas)
{
    const auto funcao = *static_cast<const QZP_PFN_VersaoPravelo01 *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        QZP_Texto texto = nullptr;
        Opaco(funcao)(&texto);
        QZP_LiberaTexto(&texto);
    }
}

std::size_t BytesDaLinha(QZP_PFN_VersaoPravelo01 exportacao)
{
    QZP_Texto texto = nullptr;
    exportacao(&texto);
    const std::size_t bytes =
        sizeof(QZP_CabecalhoTexto) +
        (static_cast<std::size_t>(QZP_ComprimentoTexto(texto)) + 1) * sizeof(QZP_Unidade);
    QZP_LiberaTexto(&texto);
    return bytes;
}

double Agora()
{
    static const double porSegundo = [] {
        LARGE_INTEGER frequencia;
        QueryPerformanceFrequency(&frequencia);
        return static_cast<double>(frequencia.QuadPart);
    }();
    LARGE_INTEGER agora;
    QueryPerformanceCounter(&agora);
    return static_cast<double>(agora.QuadPart) / porSegundo;
}

namespace {

double NsPorVolta(const Corpo &corpo, std::int64_t voltas)
{
    const double inicio = Agora();
    corpo.laco(corpo.contexto, voltas);
    return (Agora() - inicio) * 1e9 / static_cast<double>(voltas);
}

// How many turns make a batch of at least `segundos`.
std::int64_t Calibra(const Corpo &corpo, double segundos)
{
    std::int64_t voltas = 1;
    for (;;) {
        const double total = NsPorVolta(corpo, voltas) * static_cast<double>(voltas) / 1e9;
        if (total >= segundos)
            return voltas;
        // Aim a little past the mark, growing at most a hundredfold a step.
        const double fator = total > 0 ? std::min(100.0, 1.2 * segundos / total) : 100.0;
        voltas =
            std::max(voltas + 1, static_cast<std::int64_t>(static_cast<double>(voltas) * fator));
    }
}

struct Largada {
    std::atomic<int> prontos{0};
    std::atomic<bool> partida{false};
};

struct Corrida {
    const Fio *fio;
    std::int64_t voltas;
    Largada *largada;
    double inicio;
    double fim;
};

DWORD WINAPI Corre(LPVOID parametro)
{
    auto &corrida = *static_cast<Corrida *>(parametro);
    corrida.largada->prontos.fetch_add(1);
    while (!corrida.largada->partida.load(std::memory_order_acquire))
        _mm_pause();
    corrida.inicio = Agora();
    corrida.fio->corpo.laco(corrida.fio->corpo.contexto, corrida.voltas);
    corrida.fim = Agora();
    return 0;
}

} // namespace

void Falha(const char *oque)
{
    std::fprintf(stderr, "bench: %s (error %lu)\n", oque, GetLastError());
    std::exit(1);
}

double Mediana(std::vector<double> valores)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const std::size_t meio = valores.size() / 2;
    return valores.size() % 2 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
}

double Razao(const Medicao &medicao, std::size_t i, std::size_t j)
{
    std::vector<double> razoes;
    for (std::size_t r = 0; r < medicao.porRodada[i].size(); ++r)
        razoes.push_back(medicao.porRodada[i][r] / medicao.porRodada[j][r]);
    return Mediana(razoes);
}

Medicao Intercala(const std::vector<Corpo> &candidatos, double segundos)
{
    const std::size_t n = candidatos.size();
    std::vector<std::int64_t> lote(n);
    for (std::size_t k = 0; k < n; ++k)
        lote[k] = Calibra(candidatos[k], segundos);
    Medicao medicao;
    medicao.porRodada.resize(n);
    for (int r = 0; r < Rodadas; ++r) {
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t k = r % 2 ? n - 1 - j : j;
            medicao.porRodada[k].push_back(NsPorVolta(candidatos[k], lote[k]));
        }
    }
    for (std::size_t k = 0; k < n; ++k)
        medicao.ns.push_back(Mediana(medicao.porRodada[k]));
    return medicao;
}

double VazaoDosFios(const std::vector<Fio> &fios, std::int64_t voltas)
{
    const std::size_t n = fios.size();
    Largada largada;
    std::vector<Corrida> corridas(n);
    std::vector<HANDLE> alcas(n);
    for (std::size_t k = 0; k < n; ++k) {
        corridas[k] = {&fios[k], voltas, &largada, 0, 0};
        alcas[k] = CreateThread(nullptr, 0, Corre, &corridas[k], CREATE_SUSPENDED, nullptr);
        if (!alcas[k])
            Falha("CreateThread");
        SetThreadAffinityMask(alcas[k], fios[k].processador);
        ResumeThread(alcas[k]);
    }
    while (largada.prontos.load() != static_cast<int>(n))
        Sleep(0);
    largada.partida.store(true, std::memory_order_release);
    WaitForMultipleObjects(static_cast<DWORD>(n), alcas.data(), TRUE, INFINITE);
    double inicio = corridas[0].inicio;
    double fim = corridas[0].fim;
    for (std::size_t k = 0; k < n; ++k) {
        inicio = std::min(inicio, corridas[k].inicio);
        fim = std::max(fim, corridas[k].fim);
        CloseHandle(alcas[k]);
    }
    return static_cast<double>(n) * static_cast<double>(voltas) / (fim - inicio);
}

std::int64_t VoltasPorFio(const std::vector<Fio> &fios, double segundos)
{
    constexpr std::int64_t ensaio = 20000;
    const double porFio = VazaoDosFios(fios, ensaio) / static_cast<double>(fios.size());
    return std::max<std::int64_t>(ensaio, static_cast<std::int64_t>(porFio * segundos));
}

} // namespace qzp::bench
