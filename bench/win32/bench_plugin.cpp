// The built DLL called from a plug-in whose module imports borlndmm.dll
// (QZPPlugin.dll, on the tests' stand-in), in a program that does not: the
// version line through borlndmm.dll with the caller's answer kept, against
// the stand-in's own pair; and what a call costs that looks its caller up,
// a plug-in's first one after it is loaded, and one just after another
// module was unloaded. On both builds.
//   bench_plugin [RODADAS]
#include <windows.h>

#include "QZPravelo01.h"
#include "bench/tabela.h"
#include "bench/win32/borlndmm.h"
#include "bench/win32/medida.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qzp::bench {

namespace {

const std::string Construcao = sizeof(void *) == 8 ? "64-bit" : "32-bit";

using PFN_Versoes = void(__cdecl *)(QZP_PFN_VersaoPravelo01 versao, std::int64_t voltas);
using PFN_Versao = void(__cdecl *)(QZP_PFN_VersaoPravelo01 versao, QZP_Texto *texto);
using PFN_Libera = void(__cdecl *)(QZP_Texto *texto);
using PFN_Contagem = std::int32_t(__cdecl *)();

struct Plugin {
    PFN_Versoes versoes;
    PFN_Versao versao;
    PFN_Libera libera;
};

Plugin EntradasDe(HMODULE plugin)
{
    return {Resolve<PFN_Versoes>(plugin, "PluginVersoes"),
            Resolve<PFN_Versao>(plugin, "PluginVersao"),
            Resolve<PFN_Libera>(plugin, "PluginLibera")};
}

struct Versoes {
    PFN_Versoes versoes;
    QZP_PFN_VersaoPravelo01 exportacao;
};

void LacoNoPlugin(const void *contexto, std::int64_t voltas)
{
    const auto &v = *static_cast<const Versoes *>(contexto);
    v.versoes(Opaco(v.exportacao), voltas);
}

// The figures stand only if the plug-in's version line is a block of the
// stand-in's: one made by the call, freed by the plug-in's release.
void ConfereOsBlocos(const Plugin &plugin, QZP_PFN_VersaoPravelo01 exportacao)
{
    const HMODULE borlndmm = Modulo("borlndmm.dll");
    const auto feitos = Resolve<PFN_Contagem>(borlndmm, "SubstitutoFeitos");
    const auto liberados = Resolve<PFN_Contagem>(borlndmm, "SubstitutoLiberados");
    const auto recusados = Resolve<PFN_Contagem>(borlndmm, "SubstitutoRecusados");
    const std::int32_t antes = feitos();
    const std::int32_t liberadosAntes = liberados();
    QZP_Texto texto = nullptr;
    plugin.versao(exportacao, &texto);
    if (!texto || feitos() - antes != 1)
        Falha("the plug-in's version line is no block of borlndmm.dll");
    plugin.libera(&texto);
    if (liberados() - liberadosAntes != 1 || recusados() != 0)
        Falha("the plug-in's release did not go through borlndmm.dll");
}

// One call of the plug-in's, timed, and its text released after.
double UmaChamada(const Plugin &plugin, QZP_PFN_VersaoPravelo01 exportacao)
{
    QZP_Texto texto = nullptr;
    const double inicio = Agora();
    plugin.versao(exportacao, &texto);
    const double ns = (Agora() - inicio) * 1e9;
    plugin.libera(&texto);
    return ns;
}

void Versao()
{
    const auto exportacao = Exportacao<QZP_PFN_VersaoPravelo01>("DLL_VersaoPravelo01");
    const Plugin plugin = EntradasDe(Modulo("QZPPlugin.dll"));
    ConfereOsBlocos(plugin, exportacao);
    const std::size_t bytes = BytesDaLinha(exportacao);
    const ParDoBorlndmm par = ParDe(Modulo("borlndmm.dll"), bytes);
    const Versoes versoes{plugin.versoes, exportacao};
    const Medicao m = Intercala({{LacoNoPlugin, &versoes}, {LacoPar<ParDoBorlndmm>, &par}});
    Linha("DLL_VersaoPravelo01 from a plug-in that imports borlndmm.dll (the tests' stand-in), "
          "in a program that does not, " +
              Construcao + ", its answer kept, and the plug-in releasing the result",
          Tempo(m.ns[0]) + ", the call adds " + Acrescimo(m.ns[1], Razao(m, 0, 1)),
          "the stand-in's SysGetMem + SysFreeMem of the same " +
              Formata("%.0f", static_cast<double>(bytes)) + " bytes: " + Tempo(m.ns[1]),
          Razao(m, 0, 1), Meta::NoMaximo, 1.10);
}

// A call that looks its caller up: a plug-in's first after it is loaded,
// timed alone (QueryPerformanceCounter's tick is 100 ns under Wine), and a
// call after another module is unloaded, which drops no answer of the
// plug-in's. The copy of the plug-in is loaded and unloaded each round.
void Procura()
{
    const auto exportacao = Exportacao<QZP_PFN_VersaoPravelo01>("DLL_VersaoPravelo01");
    const Plugin plugin = EntradasDe(Modulo("QZPPlugin.dll"));
    std::vector<double> primeiras;
    std::vector<double> depoisDeOutra;
    for (int rodada = 0; rodada < 4 * Rodadas; ++rodada) {
        const HMODULE copia = LoadLibraryA("QZPPluginCopia.dll");
        if (!copia)
            Falha("QZPPluginCopia.dll");
        primeiras.push_back(UmaChamada(EntradasDe(copia), exportacao));
        FreeLibrary(copia);
        depoisDeOutra.push_back(UmaChamada(plugin, exportacao));
    }
    const Versoes versoes{plugin.versoes, exportacao};
    const double guardada = Intercala({{LacoNoPlugin, &versoes}}).ns[0];
    Linha("The same, " + Construcao +
              ", a plug-in's first call after it is loaded: its "
              "caller looked up",
          Tempo(Mediana(primeiras)), "a call with its answer kept: " + Tempo(guardada),
          Mediana(primeiras) / guardada, Meta::Relatar, 0);
    Linha("The same, " + Construcao +
              ", a call just after another module was unloaded, "
              "timed alone",
          Tempo(Mediana(depoisDeOutra)), "a call with its answer kept: " + Tempo(guardada),
          Mediana(depoisDeOutra) / guardada, Meta::Relatar, 0);
}

} // namespace

} // namespace qzp::bench

int main(int argc, char **argv)
{
    using namespace qzp::bench;
    return Roda(argc, argv, {Versao, Procura});
}
