// The DLL called by modules of their own, which the loader unloads and maps
// again: each call's texts live where its calling module's imports say,
// also when another module now lies where the last one did, and the DLL's
// kept answers neither outlive an unload nor cost a look-up on every call.
// The modules (chamador.c) sit at one fixed base, each in a folder with the
// borlndmm.dll it binds to: the folders' stand-ins lie at two bases.
#include "QZPravelo01Interno.h"
#include "tests/dll/dll.h"
#include "tests/linha_de_versao.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {

using qzp::teste::ImportacaoTrocada;
using qzp::teste::Resolve;

using PFN_Versao = void(__cdecl *)(QZP_Texto *resultado);
using PFN_Compara = int32_t(__cdecl *)(QZP_Texto referencia, QZP_Texto banco);

// A path with Windows' separators, which the loader's search of a module's
// own folder needs.
std::wstring Caminho(std::wstring caminho)
{
    for (wchar_t &c : caminho)
        if (c == L'/')
            c = L'\\';
    return caminho;
}

// A module loaded from a folder of the tests', its own imports from beside it.
class Modulo {
  public:
    explicit Modulo(const std::wstring &caminho)
        : modulo_(LoadLibraryExW(Caminho(caminho).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
    {
    }
    ~Modulo() { Solta(); }
    Modulo(const Modulo &) = delete;
    Modulo &operator=(const Modulo &) = delete;

    [[nodiscard]] HMODULE Handle() const { return modulo_; }
    void Solta()
    {
        if (modulo_)
            FreeLibrary(modulo_);
        modulo_ = nullptr;
    }

  private:
    HMODULE modulo_;
};

const std::wstring Um = QZP_PASTA_UM;
const std::wstring Dois = QZP_PASTA_DOIS;

// Where a text's block lives.
enum class Onde { Heap, Borlndmm, OutroLugar };

std::ostream &operator<<(std::ostream &saida, Onde onde)
{
    return saida << (onde == Onde::Heap       ? "the process heap"
                     : onde == Onde::Borlndmm ? "borlndmm.dll"
                                              : "elsewhere");
}

// The version line through `versao`, checked, then freed where it lives: by
// the process heap, or by the loaded borlndmm.dll, which must take it.
Onde VersaoDe(QZP_PFN_VersaoPravelo01 versao)
{
    QZP_Texto texto = nullptr;
    versao(&texto);
    EXPECT_EQ(std::u16string_view(reinterpret_cast<const char16_t *>(QZP_UnidadesTexto(texto)),
                                  static_cast<std::size_t>(QZP_ComprimentoTexto(texto))),
              qzp::teste::LinhaDeVersao);
    void *bloco = QZPI_SoltaTexto(&texto);
    if (bloco == nullptr)
        return Onde::OutroLugar;
    if (HeapValidate(GetProcessHeap(), 0, bloco)) {
        HeapFree(GetProcessHeap(), 0, bloco);
        return Onde::Heap;
    }
    const HMODULE borlndmm = GetModuleHandleW(L"borlndmm.dll");
    const auto libera = Resolve<QZPI_PFN_Libera>(borlndmm, "@Borlndmm@SysFreeMem$qqrpv");
    return libera && libera(bloco) == 0 ? Onde::Borlndmm : Onde::OutroLugar;
}

// The module's call of the version line, by its entry ChamadorVersao.
QZP_PFN_VersaoPravelo01 DoModulo(const Modulo &modulo);

// No thread_local: TlsGetValue would clear the last error the tests read.
PFN_Versao ChamadorVersao = nullptr;

void QZP_CONVENCAO PeloModulo(QZP_Texto *resultado)
{
    ChamadorVersao(resultado);
}

QZP_PFN_VersaoPravelo01 DoModulo(const Modulo &modulo)
{
    ChamadorVersao = Resolve<PFN_Versao>(modulo.Handle(), "ChamadorVersao");
    EXPECT_NE(ChamadorVersao, nullptr);
    return PeloModulo;
}

// Each test holds the DLL loaded, so that what it keeps outlives the
// modules the test loads and unloads.
class Chamadores : public qzp::teste::ComDll {};

// A module of each kind replaced by one of the other, at the very same base.
TEST_F(Chamadores, OutroModuloNaMesmaBase)
{
    struct Troca {
        const wchar_t *primeiro, *segundo;
        Onde ondePrimeiro, ondeSegundo;
    };
    const Troca trocas[] = {
        {L"chamador_borlndmm.dll", L"chamador_heap.dll", Onde::Borlndmm, Onde::Heap},
        {L"chamador_heap.dll", L"chamador_borlndmm.dll", Onde::Heap, Onde::Borlndmm},
    };
    for (const Troca &troca : trocas) {
        Modulo primeiro(Um + troca.primeiro);
        ASSERT_NE(primeiro.Handle(), nullptr) << GetLastError();
        const HMODULE base = primeiro.Handle();
        EXPECT_EQ(VersaoDe(DoModulo(primeiro)), troca.ondePrimeiro);
        EXPECT_EQ(VersaoDe(DoModulo(primeiro)), troca.ondePrimeiro) << "kept";
        primeiro.Solta();
        const Modulo segundo(Um + troca.segundo);
        ASSERT_EQ(segundo.Handle(), base) << "not mapped where the first lay";
        EXPECT_EQ(VersaoDe(DoModulo(segundo)), troca.ondeSegundo);
        EXPECT_EQ(VersaoDe(DoModulo(segundo)), troca.ondeSegundo) << "kept";
        // The program's own calls keep to its own rule all along.
        EXPECT_EQ(VersaoDe(dll.VersaoPravelo01), Onde::Heap);
    }
}

// The stand-in unloaded with its module, and another copy of it loaded, at
// another base, for the same module at the same base.
TEST_F(Chamadores, OutraCopiaDoBorlndmm)
{
    Modulo primeiro(Um + L"chamador_borlndmm.dll");
    ASSERT_NE(primeiro.Handle(), nullptr) << GetLastError();
    const HMODULE base = primeiro.Handle();
    const HMODULE primeiroBorlndmm = GetModuleHandleW(L"borlndmm.dll");
    EXPECT_EQ(VersaoDe(DoModulo(primeiro)), Onde::Borlndmm);
    primeiro.Solta();
    ASSERT_EQ(GetModuleHandleW(L"borlndmm.dll"), nullptr) << "the stand-in stayed";

    const Modulo segundo(Dois + L"chamador_borlndmm.dll");
    ASSERT_EQ(segundo.Handle(), base);
    const HMODULE segundoBorlndmm = GetModuleHandleW(L"borlndmm.dll");
    ASSERT_NE(segundoBorlndmm, nullptr);
    ASSERT_NE(segundoBorlndmm, primeiroBorlndmm) << "the copies lie at one base";
    const auto feitos = Resolve<int32_t(__cdecl *)()>(segundoBorlndmm, "SubstitutoFeitos");
    const int32_t antes = feitos();
    EXPECT_EQ(VersaoDe(DoModulo(segundo)), Onde::Borlndmm);
    EXPECT_EQ(feitos(), antes + 1) << "not the second copy's block";
}

// Every export keeps the caller's last error, on every path of the look-up:
// the helpers' first use, a first call, a kept answer, after an unload.
TEST_F(Chamadores, UltimoErroIntacto)
{
    static constexpr DWORD Erro = 0x1E55;
    const auto confere = [](const char *quando, auto &&chamada) {
        SetLastError(Erro);
        chamada();
        const DWORD depois = GetLastError();
        EXPECT_EQ(depois, Erro) << quando;
    };
    static const QZP_Unidade unidades[] = {'1', '.', '0'};
    QZP_Texto texto = nullptr;
    confere("the helpers' first text", [&] { texto = QZP_CriaTexto(unidades, 3); });

    Modulo borlndmm(Um + L"chamador_borlndmm.dll");
    ASSERT_NE(borlndmm.Handle(), nullptr);
    const auto versao = Resolve<PFN_Versao>(borlndmm.Handle(), "ChamadorVersao");
    const auto compara = Resolve<PFN_Compara>(borlndmm.Handle(), "ChamadorCompara");
    // Each call replaces its variable's text, which lives where the
    // variable's caller's texts do.
    QZP_Texto doPrograma = nullptr;
    QZP_Texto doModulo = nullptr;
    const auto rodada = [&](const char *quando) {
        confere(quando, [&] { dll.VersaoPravelo01(&doPrograma); });
        confere(quando, [&] { versao(&doModulo); });
        confere(quando, [&] { static_cast<void>(dll.VersaoBancoEhMenor(texto, nullptr)); });
        confere(quando, [&] { static_cast<void>(compara(texto, nullptr)); });
    };
    rodada("a first call");
    rodada("a kept answer");
    {
        const Modulo outro(Um + L"chamador_heap.dll");
        ASSERT_NE(outro.Handle(), nullptr);
    }
    rodada("after an unload");
    QZP_LiberaTexto(&doPrograma);
    void *bloco = QZPI_SoltaTexto(&doModulo);
    EXPECT_EQ(Resolve<QZPI_PFN_Libera>(GetModuleHandleW(L"borlndmm.dll"),
                                       "@Borlndmm@SysFreeMem$qqrpv")(bloco),
              0);
    QZP_LiberaTexto(&texto);
}

// Counts the DLL's calls of VirtualQuery, which the look-up makes.
std::atomic<int> Perguntas{0};

SIZE_T WINAPI VirtualQueryContada(LPCVOID endereco, PMEMORY_BASIC_INFORMATION regiao, SIZE_T bytes)
{
    ++Perguntas;
    return VirtualQuery(endereco, regiao, bytes);
}

// A caller in no image: code made at run time that calls the export, as a
// stub or a hook's trampoline does.
class Trampolim {
  public:
    explicit Trampolim(QZP_PFN_VersaoPravelo01 alvo)
    {
        const auto endereco = reinterpret_cast<uintptr_t>(alvo);
#if defined(__i386__)
        // mov eax, [esp+4]; push eax; mov eax, alvo; call eax; ret 4
        unsigned char codigo[] = {0x8B, 0x44, 0x24, 0x04, 0x50, 0xB8, 0,   0,
                                  0,    0,    0xFF, 0xD0, 0xC2, 0x04, 0x00};
        std::memcpy(codigo + 6, &endereco, 4);
#else
        // sub rsp, 40; mov rax, alvo; call rax; add rsp, 40; ret
        unsigned char codigo[] = {0x48, 0x83, 0xEC, 0x28, 0x48, 0xB8, 0,    0,    0,    0,   0,
                                  0,    0,    0,    0xFF, 0xD0, 0x48, 0x83, 0xC4, 0x28, 0xC3};
        std::memcpy(codigo + 6, &endereco, 8);
#endif
        memoria_ = VirtualAlloc(nullptr, sizeof codigo, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        std::memcpy(memoria_, codigo, sizeof codigo);
        DWORD antes = 0;
        VirtualProtect(memoria_, sizeof codigo, PAGE_EXECUTE_READ, &antes);
        FlushInstructionCache(GetCurrentProcess(), memoria_, sizeof codigo);
    }
    ~Trampolim()
    {
        VirtualFree(memoria_, 0, MEM_RELEASE);
    }
    Trampolim(const Trampolim &) = delete;
    Trampolim &operator=(const Trampolim &) = delete;

    [[nodiscard]] QZP_PFN_VersaoPravelo01 Funcao() const
    {
        return reinterpret_cast<QZP_PFN_VersaoPravelo01>(memoria_);
    }

  private:
    void *memoria_;
};

// The program's rule for a caller in no image, and a look-up only once.
TEST_F(Chamadores, ForaDeImagemUmaProcuraSo)
{
    const Modulo borlndmm(Um + L"chamador_borlndmm.dll");
    ASSERT_NE(borlndmm.Handle(), nullptr);
    const ImportacaoTrocada troca(modulo, "VirtualQuery",
                                  reinterpret_cast<const void *>(&VirtualQueryContada));
    ASSERT_TRUE(troca.Trocou());
    const Trampolim trampolim(dll.VersaoPravelo01);
    EXPECT_EQ(VersaoDe(trampolim.Funcao()), Onde::Heap);
    const int primeira = Perguntas.load();
    EXPECT_GT(primeira, 0) << "the first call looked nothing up";
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(VersaoDe(trampolim.Funcao()), Onde::Heap);
    EXPECT_EQ(Perguntas.load(), primeira);
}

// With no borlndmm.dll ever loaded, no call looks anything up.
TEST_F(Chamadores, SemBorlndmmNenhumaProcura)
{
    const ImportacaoTrocada troca(modulo, "VirtualQuery",
                                  reinterpret_cast<const void *>(&VirtualQueryContada));
    ASSERT_TRUE(troca.Trocou());
    const Trampolim trampolim(dll.VersaoPravelo01);
    const Modulo heap(Um + L"chamador_heap.dll");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(VersaoDe(dll.VersaoPravelo01), Onde::Heap);
        EXPECT_EQ(VersaoDe(trampolim.Funcao()), Onde::Heap);
        EXPECT_EQ(VersaoDe(DoModulo(heap)), Onde::Heap);
    }
    EXPECT_EQ(Perguntas.load(), 0);
}

// A borlndmm.dll loaded before the DLL is, which the DLL finds as it loads:
// the plug-in's calls are served from it all the same.
TEST(AntesDaDll, BorlndmmJaCarregado)
{
    ASSERT_EQ(GetModuleHandleW(L"QZPravelo01.dll"), nullptr);
    const Modulo borlndmm(Um + L"borlndmm.dll");
    ASSERT_NE(borlndmm.Handle(), nullptr);
    // From beside the program, where the module's own search does not look.
    const HMODULE dll = LoadLibraryW(L"QZPravelo01.dll");
    ASSERT_NE(dll, nullptr);
    const Modulo modulo(Um + L"chamador_borlndmm.dll");
    ASSERT_NE(modulo.Handle(), nullptr) << GetLastError();
    EXPECT_EQ(VersaoDe(DoModulo(modulo)), Onde::Borlndmm);
    FreeLibrary(dll);
}

// Once the DLL is unloaded, the loader's notifications no longer reach its
// code: a module loaded and unloaded then would run into unmapped memory.
TEST(Descarga, DllDescarregadaNaoEhChamada)
{
    HMODULE dll = LoadLibraryW(L"QZPravelo01.dll");
    ASSERT_NE(dll, nullptr);
    const auto versao = Resolve<QZP_PFN_VersaoPravelo01>(dll, "DLL_VersaoPravelo01");
    EXPECT_EQ(VersaoDe(versao), Onde::Heap);
    FreeLibrary(dll);
    ASSERT_EQ(GetModuleHandleW(L"QZPravelo01.dll"), nullptr) << "the DLL stayed loaded";
    Modulo outro(Um + L"borlndmm.dll");
    ASSERT_NE(outro.Handle(), nullptr);
    outro.Solta();
}

} // namespace
