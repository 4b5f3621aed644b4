#include "bench/win32/medida.h"

#include <algorithm>

#include <windows.h>

namespace qzp::bench {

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

double Mediana(std::vector<double> valores)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const std::size_t meio = valores.size() / 2;
    return valores.size() % 2 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
}

double NsPorVolta(const Corpo &corpo, std::int64_t voltas)
{
    const double inicio = Agora();
    corpo.laco(corpo.contexto, voltas);
    return (Agora() - inicio) * 1e9 / static_cast<double>(voltas);
}

std::int64_t Calibra(const Corpo &corpo, double segundos)
{
    std::int64_t voltas = 1;
    for (;;) {
        const double ns = NsPorVolta(corpo, voltas);
        const double total = ns * static_cast<double>(voltas) / 1e9;
        if (total >= segundos)
            return voltas;
        // Aim a little past the mark, growing at most a hundredfold a step.
        const double fator = total > 0 ? std::min(100.0, 1.2 * segundos / total) : 100.0;
        voltas =
            std::max(voltas + 1, static_cast<std::int64_t>(static_cast<double>(voltas) * fator));
    }
}

Medicao Intercala(const std::vector<Corpo> &candidatos, int rodadas, double segundos)
{
    const std::size_t n = candidatos.size();
    std::vector<std::int64_t> voltas(n);
    for (std::size_t k = 0; k < n; ++k)
        voltas[k] = Calibra(candidatos[k], segundos);
    std::vector<std::vector<double>> ns(n);
    std::vector<std::vector<double>> razoes(n);
    std::vector<double> rodada(n);
    for (int r = 0; r < rodadas; ++r) {
        for (std::size_t j = 0; j < n; ++j) {
            // Forwards in even rounds, backwards in odd ones.
            const std::size_t k = r % 2 ? n - 1 - j : j;
            rodada[k] = NsPorVolta(candidatos[k], voltas[k]);
        }
        for (std::size_t k = 0; k < n; ++k) {
            ns[k].push_back(rodada[k]);
            razoes[k].push_back(rodada[0] / rodada[k]);
        }
    }
    Medicao medicao;
    for (std::size_t k = 0; k < n; ++k) {
        medicao.ns.push_back(Mediana(ns[k]));
        medicao.razoes.push_back(Mediana(razoes[k]));
    }
    return medicao;
}

} // namespace qzp::bench
