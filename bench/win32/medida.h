// The timing harness of the benchmarks of the built DLL, around
// QueryPerformanceCounter: what is compared is timed in interleaved batches,
// and each round's ratio is kept, so that the machine's drift between rounds
// falls out of it.
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>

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

// DLL_VersaoPravelo01 at `contexto` (a QZP_PFN_VersaoPravelo01), and the
// host's release of its result, `voltas` times: the release goes where the
// program's texts live, the process heap or borlndmm.dll.
void LacoVersao(const void *contexto, std::int64_t voltas);

// Stops the program: what failed, and Windows's last error.
[[noreturn]] void Falha(const char *oque);

// An export of `modulo`, or the program stops.
template <typename Funcao> Funcao Resolve(HMODULE modulo, const char *nome)
{
    auto *endereco = reinterpret_cast<void (*)()>(GetProcAddress(modulo, nome));
    if (!endereco)
        Falha(nome);
    return reinterpret_cast<Funcao>(endereco);
}

double Mediana(std::vector<double> valores);

struct Medicao {
    std::vector<double> ns;     // median per candidate, of one turn
    std::vector<double> razoes; // median of each round's ns[0] / ns[k]; razoes[0] is 1
};

// Times every candidate once per round, forwards in even rounds and
// backwards in odd ones, in batches of about `segundos`.
Medicao Intercala(const std::vector<Corpo> &candidatos, int rodadas, double segundos);

// One thread's work and the processor it runs on (an affinity mask).
struct Fio {
    Corpo corpo;
    DWORD_PTR processador;
};

// Turns a second of all the threads together, from the first start to the
// last end, each thread doing `voltas` turns.
double VazaoDosFios(const std::vector<Fio> &fios, std::int64_t voltas);

// How many turns make each thread's batch last about `segundos`.
std::int64_t VoltasPorFio(const std::vector<Fio> &fios, double segundos);

} // namespace qzp::bench
