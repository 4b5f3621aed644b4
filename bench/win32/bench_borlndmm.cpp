// The built DLL in a program that imports borlndmm.dll, as a program built
// with ShareMem does, here the tests' stand-in (tests/borlndmm): the version
// line and its release through that module, against the module's own pair.
// Also the size of the DLL it loads. The one program of the benchmarks that
// runs on both builds, so its figures name their build.
//   bench_borlndmm [RODADAS]
// The stand-in is found on WINEPATH or beside the program; the DLL beside it.
#include <windows.h>

#include "QZPravelo01.h"
#include "QZPravelo01Interno.h"
#include "bench/tabela.h"
#include "bench/win32/borlndmm.h"
#include "bench/win32/medida.h"
#include "substituto.h"

#include <cstdint>
#include <string>

namespace qzp::bench {

namespace {

constexpr bool De64Bits = sizeof(void *) == 8;
const std::string Construcao = De64Bits ? "64-bit" : "32-bit";

// The figures stand only if every block is the stand-in's: one made by the
// call, freed by the release, and nothing refused.
void ConfereOsBlocos(QZP_PFN_VersaoPravelo01 exportacao)
{
    const int32_t feitos = SubstitutoFeitos();
    const int32_t liberados = SubstitutoLiberados();
    QZP_Texto texto = nullptr;
    exportacao(&texto);
    if (!texto || SubstitutoFeitos() - feitos != 1)
        Falha("the version line is no block of borlndmm.dll");
    QZP_LiberaTexto(&texto);
    if (SubstitutoLiberados() - liberados != 1 || SubstitutoRecusados() != 0)
        Falha("the release did not go through borlndmm.dll");
}

void Versao()
{
    const auto exportacao = Exportacao<QZP_PFN_VersaoPravelo01>("DLL_VersaoPravelo01");
    ConfereOsBlocos(exportacao);
    const std::size_t bytes = BytesDaLinha(exportacao);
    const ParDoBorlndmm par = ParDe(Modulo("borlndmm.dll"), bytes);
    const Medicao m = MedeVersao(exportacao, par);
    if (SubstitutoRecusados() != 0)
        Falha("borlndmm.dll refused a block");

    const std::string mesmos =
        " of the same " + Formata("%.0f", static_cast<double>(bytes)) + " bytes";
    const std::string medida =
        Tempo(m.ns[0]) + ", the call adds " + Acrescimo(m.ns[1], Razao(m, 0, 1));
    Linha("DLL_VersaoPravelo01 through borlndmm.dll (the tests' stand-in), " + Construcao +
              ", and the host releasing the result",
          medida, "the stand-in's SysGetMem + SysFreeMem" + mesmos + ": " + Tempo(m.ns[1]),
          Razao(m, 0, 1), Meta::NoMaximo, 1.10);
    Linha("The same, " + Construcao + ", against the pair and the release's interlocked decrement",
          Tempo(m.ns[0]),
          "SysGetMem + InterlockedDecrement + SysFreeMem" + mesmos + ": " + Tempo(m.ns[2]),
          Razao(m, 0, 2), Meta::Relatar, 0);
}

// The goal is the 32-bit DLL's; the twin's size is reported beside it.
void Tamanho()
{
    wchar_t caminho[MAX_PATH];
    WIN32_FILE_ATTRIBUTE_DATA atributos;
    if (!GetModuleFileNameW(Modulo("QZPravelo01.dll"), caminho, MAX_PATH) ||
        !GetFileAttributesExW(caminho, GetFileExInfoStandard, &atributos))
        Falha("the DLL's size");
    const double bytes = static_cast<double>(atributos.nFileSizeLow);
    Linha(De64Bits ? "Stripped DLL size, 64-bit twin" : "Stripped DLL size, 32-bit",
          Formata("%.1f KiB", bytes / 1024) + Formata(" (%.0f bytes)", bytes), "16 KiB",
          bytes / (16 * 1024), De64Bits ? Meta::Relatar : Meta::NoMaximo, 1.0);
}

} // namespace

} // namespace qzp::bench

int main(int argc, char **argv)
{
    using namespace qzp::bench;
    return Roda(argc, argv, {Versao, Tamanho});
}
