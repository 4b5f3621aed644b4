// The built DLL in a program that imports borlndmm.dll, as a program built
// with ShareMem does, here the tests' stand-in (tests/borlndmm): the version
// line and its release through that module, against the module's own pair.
// Also the size of the DLL it loads. The one program of the benchmarks that
// runs on both builds, so its figures name their build.
//   bench_borlndmm [RODADAS]
// The stand-in is found on WINEPATH or beside the program; the DLL beside it.
#include <windows.h>

#include "QZPravelo01.h"
#include "bench/tabela.h"
#include "bench/win32/medida.h"
#include "substituto.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qzp::bench {

namespace {

constexpr double SegundosPorLote = 0.02;
int Rodadas = 15;

constexpr bool De64Bits = sizeof(void *) == 8;
const std::string Construcao = De64Bits ? "64-bit" : "32-bit";

// borlndmm.dll's two entries, in its convention (the header's types).
struct Par {
    QZPI_PFN_Obtem obtem;
    QZPI_PFN_Libera libera;
    std::intptr_t bytes;
};

void LacoPar(const void *contexto, std::int64_t voltas)
{
    const auto &par = *static_cast<const Par *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        void *bloco = Opaco(par.obtem)(Opaco(par.bytes));
        Consome(Opaco(par.libera)(Opaco(bloco)));
    }
}

// The pair with the one step the contract adds to it: the host gives back
// its reference by an interlocked decrement before the block is freed.
void LacoParContado(const void *contexto, std::int64_t voltas)
{
    const auto &par = *static_cast<const Par *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        auto *bloco = static_cast<QZP_CabecalhoTexto *>(Opaco(par.obtem)(Opaco(par.bytes)));
        bloco->Contagem = 1;
        if (InterlockedDecrement(reinterpret_cast<volatile LONG *>(&Opaco(bloco)->Contagem)) == 0)
            Consome(Opaco(par.libera)(bloco));
    }
}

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

void Versao(QZP_PFN_VersaoPravelo01 exportacao)
{
    ConfereOsBlocos(exportacao);
    QZP_Texto texto = nullptr;
    exportacao(&texto);
    const std::size_t bytes =
        sizeof(QZP_CabecalhoTexto) +
        (static_cast<std::size_t>(QZP_ComprimentoTexto(texto)) + 1) * sizeof(QZP_Unidade);
    QZP_LiberaTexto(&texto);

    const HMODULE borlndmm = GetModuleHandleW(L"borlndmm.dll");
    if (!borlndmm)
        Falha("borlndmm.dll");
    const Par par{Resolve<QZPI_PFN_Obtem>(borlndmm, "@Borlndmm@SysGetMem$qqri"),
                  Resolve<QZPI_PFN_Libera>(borlndmm, "@Borlndmm@SysFreeMem$qqrpv"),
                  static_cast<std::intptr_t>(bytes)};
    const Medicao m =
        Intercala({{LacoVersao, &exportacao}, {LacoPar, &par}, {LacoParContado, &par}}, Rodadas,
                  SegundosPorLote);
    if (SubstitutoRecusados() != 0)
        Falha("borlndmm.dll refused a block");

    const std::string mesmos =
        " of the same " + Formata("%.0f", static_cast<double>(bytes)) + " bytes";
    const std::string medida =
        Tempo(m.ns[0]) + ", the call adds " + Acrescimo(m.ns[1], m.razoes[1]);
    Linha("DLL_VersaoPravelo01 through borlndmm.dll (the tests' stand-in), " + Construcao +
              ", and the host releasing the result",
          medida, "the stand-in's SysGetMem + SysFreeMem" + mesmos + ": " + Tempo(m.ns[1]),
          m.razoes[1], Meta::NoMaximo, 1.10);
    Linha("The same, " + Construcao + ", against the pair and the release's interlocked decrement",
          Tempo(m.ns[0]),
          "SysGetMem + InterlockedDecrement + SysFreeMem" + mesmos + ": " + Tempo(m.ns[2]),
          m.razoes[2], Meta::Relatar, 0);
}

// The goal is the 32-bit DLL's; the twin's size is reported beside it.
void Tamanho(HMODULE modulo)
{
    wchar_t caminho[MAX_PATH];
    WIN32_FILE_ATTRIBUTE_DATA atributos;
    if (!GetModuleFileNameW(modulo, caminho, MAX_PATH) ||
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
    if (argc > 1)
        Rodadas = std::max(3, std::atoi(argv[1]));
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);

    HMODULE dll = LoadLibraryW(L"QZPravelo01.dll");
    if (!dll)
        Falha("LoadLibrary");
    Versao(Resolve<QZP_PFN_VersaoPravelo01>(dll, "DLL_VersaoPravelo01"));
    Tamanho(dll);
    FreeLibrary(dll);
    return 0;
}
