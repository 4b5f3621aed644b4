// The harness of the benchmarks of the built DLL, under Wine. Every program
// opens the same way: its main is only
//     return qzp::bench::Roda(argc, argv, {Figura, OutraFigura, ...});
// which reads the rounds from the command line, raises the thread's priority
// and runs each figure in turn. A figure is a function that times what it
// compares with Intercala (in interleaved batches around
// QueryPerformanceCounter, each round's ratio kept, so that the machine's
// drift between rounds falls out of it) and prints its rows with Linha
// (bench/tabela.h). It reaches the DLL's exports with Exportacao, and any
// other module with Modulo: each is loaded once, at its first use, and kept.
//
// A new figure: such a function, in the program whose imports it needs
// (where texts live follows the program's), named in that program's list.
// A new program: a .cpp whose main is the line above, and one line
// qzp_programa_bench(NAME SOURCE...) in bench/CMakeLists.txt; scripts/bench.sh
// runs every program listed there, on every build it is built for, with
// borlndmm.dll (the tests' stand-in) on its path, and puts the rows of all of
// them into one table. A module of the benchmarks' own that a figure loads
// (as QZPPiso.dll) is built there too, and added to the program's
// dependencies, so that it lands beside the program.
#pragma once

#include "QZPravelo01.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <windows.h>

namespace qzp::bench {

// The rounds of every figure (the command line's first argument, 15 unless
// told, 3 at least), and how long each batch lasts.
extern int Rodadas;
constexpr double SegundosPorLote = 0.02;

// Every program's main.
int Roda(int argc, char **argv, std::initializer_list<void (*)()> figuras);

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

// Stops the program: what failed, and Windows's last error.
[[noreturn]] void Falha(const char *oque);

// A module loaded by name, from beside the program, at its first use, and
// kept loaded to the end.
HMODULE Modulo(const char *nome);

// An export of `modulo`, or the program stops.
template <typename Funcao> Funcao Resolve(HMODULE modulo, const char *nome)
{
    auto *endereco = reinterpret_cast<void (*)()>(GetProcAddress(modulo, nome));
    if (!endereco)
        Falha(nome);
    return reinterpret_cast<Funcao>(endereco);
}

// An export of QZPravelo01.dll.
template <typename Funcao> Funcao Exportacao(const char *nome)
{
    return Resolve<Funcao>(Modulo("QZPravelo01.dll"), nome);
}

// Seconds, from an arbitrary origin, by QueryPerformanceCounter: for what
// takes microseconds and is timed once.
double Agora();

// What is timed: `laco(contexto, voltas)` does the thing `voltas` times.
struct Corpo {
    void (*laco)(const void *contexto, std::int64_t voltas);
    const void *contexto;
};

double Mediana(std::vector<double> valores);

struct Medicao {
    std::vector<double> ns;                     // median per candidate, of one turn
    std::vector<std::vector<double>> porRodada; // per candidate, each round's ns of one turn
};

// The median of the rounds' ratios of candidate `i`'s time to `j`'s.
double Razao(const Medicao &medicao, std::size_t i, std::size_t j);

// Times every candidate once per round, forwards in even rounds and
// backwards in odd ones, in batches of about `segundos`.
Medicao Intercala(const std::vector<Corpo> &candidatos, double segundos = SegundosPorLote);

// -- The version line --------------------------------------------------------

// DLL_VersaoPravelo01 at `contexto` (a QZP_PFN_VersaoPravelo01), and the
// host's release of its result, `voltas` times: the release goes where the
// program's texts live, the process heap or borlndmm.dll.
void LacoVersao(const void *contexto, std::int64_t voltas);

// The bytes of the version line's block: its record, its units and the zero
// after them.
std::size_t BytesDaLinha(QZP_PFN_VersaoPravelo01 exportacao);

// A pair that makes and frees blocks of one size, where the program's texts
// live: a type of the program's own, with the functions `Obtem(par)` and
// `Libera(par, bloco)` beside it.
template <typename Par> void LacoPar(const void *contexto, std::int64_t voltas)
{
    const auto &par = *static_cast<const Par *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i)
        Libera(par, Obtem(par));
}

// The pair with the one step the contract adds to it: the host gives back
// its reference by an interlocked decrement before the block is freed.
template <typename Par> void LacoParContado(const void *contexto, std::int64_t voltas)
{
    const auto &par = *static_cast<const Par *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        auto *bloco = static_cast<QZP_CabecalhoTexto *>(Obtem(par));
        bloco->Contagem = 1;
        if (InterlockedDecrement(reinterpret_cast<volatile LONG *>(&Opaco(bloco)->Contagem)) == 0)
            Libera(par, bloco);
    }
}

// The version line and its release (candidate 0), against the pair of the
// block's bytes (1) and the pair with the decrement (2).
template <typename Par> Medicao MedeVersao(QZP_PFN_VersaoPravelo01 exportacao, const Par &par)
{
    return Intercala(
        {{LacoVersao, &exportacao}, {LacoPar<Par>, &par}, {LacoParContado<Par>, &par}});
}

// -- Threads -----------------------------------------------------------------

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
