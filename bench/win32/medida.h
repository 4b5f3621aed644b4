// A small timing harness around QueryPerformanceCounter, for the benchmarks
// of the built DLL: what is compared is timed in interleaved batches, and
// the ratio of each round is kept, so that a machine's drift between rounds
// falls out of it.
#pragma once

#include <cstdint>
#include <vector>

namespace qzp::bench {

// The compiler may assume nothing about the value that comes out: a call
// through it is made each time, with its arguments read each time.
template <typename T> inline T Opaco(T valor)
{
    asm volatile("" : "+r"(valor));
    return valor;
}

// The value is taken as used.
template <typename T> inline void Consome(T valor)
{
    asm volatile("" : : "r"(valor));
}

// What is timed: `laco(contexto, voltas)` does the thing `voltas` times.
struct Corpo {
    void (*laco)(const void *contexto, std::int64_t voltas);
    const void *contexto;
};

// Seconds, from an arbitrary origin.
double Agora();

double Mediana(std::vector<double> valores);

// Nanoseconds per time of one batch of `voltas`.
double NsPorVolta(const Corpo &corpo, std::int64_t voltas);

// How many times make a batch of at least `segundos`.
std::int64_t Calibra(const Corpo &corpo, double segundos);

struct Medicao {
    std::vector<double> ns;     // median per candidate
    std::vector<double> razoes; // median of each round's ns[0] / ns[k]; razoes[0] is 1
};

// Times every candidate once per round, in an order that turns each round,
// in batches of about `segundos`.
Medicao Intercala(const std::vector<Corpo> &candidatos, int rodadas, double segundos);

} // namespace qzp::bench
