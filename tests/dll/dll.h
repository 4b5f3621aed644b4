// The DLL as the tests reach it: loaded by name at run time, as a host does,
// its exports resolved by name, with the header's own declarations as types.
#pragma once

#include "QZPravelo01.hpp"
#include "tests/importacoes.h"
#include "tests/textos.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <type_traits>

namespace qzp::teste {

// The header's function-pointer types, which must agree with its
// declarations.
struct Exportacoes {
    QZP_PFN_VersaoBancoEhMenor VersaoBancoEhMenor;
    QZP_PFN_VersaoPravelo01 VersaoPravelo01;
    QZP_PFN_InicializaPravelo01 InicializaPravelo01;
    QZP_PFN_FinalizaPravelo01 FinalizaPravelo01;
};
static_assert(std::is_same_v<QZP_PFN_VersaoBancoEhMenor, decltype(&DLL_VersaoBancoEhMenor)>);
// The non-null attribute is no part of the type, and a template argument
// would drop it with a warning: a conversion, which only the same type takes.
static_assert(sizeof(static_cast<QZP_PFN_VersaoPravelo01>(&DLL_VersaoPravelo01)) != 0);
static_assert(std::is_same_v<QZP_PFN_InicializaPravelo01, decltype(&DLL_InicializaPravelo01)>);
static_assert(std::is_same_v<QZP_PFN_FinalizaPravelo01, decltype(&DLL_FinalizaPravelo01)>);

template <typename Funcao> Funcao Resolve(HMODULE modulo, const char *nome)
{
    return reinterpret_cast<Funcao>(reinterpret_cast<void *>(GetProcAddress(modulo, nome)));
}

// Each test loads the DLL afresh and frees it at the end.
class ComDll : public ::testing::Test {
  protected:
    void SetUp() override
    {
        modulo = LoadLibraryW(L"QZPravelo01.dll");
        ASSERT_NE(modulo, nullptr) << "LoadLibrary failed: " << GetLastError();
        dll = {Resolve<decltype(dll.VersaoBancoEhMenor)>(modulo, "DLL_VersaoBancoEhMenor"),
               Resolve<decltype(dll.VersaoPravelo01)>(modulo, "DLL_VersaoPravelo01"),
               Resolve<decltype(dll.InicializaPravelo01)>(modulo, "DLL_InicializaPravelo01"),
               Resolve<decltype(dll.FinalizaPravelo01)>(modulo, "DLL_FinalizaPravelo01")};
        ASSERT_TRUE(dll.VersaoBancoEhMenor && dll.VersaoPravelo01 && dll.InicializaPravelo01 &&
                    dll.FinalizaPravelo01);
    }
    void TearDown() override
    {
        if (modulo)
            FreeLibrary(modulo);
    }

    HMODULE modulo = nullptr;
    Exportacoes dll{};
};

// The NT headers of a loaded module, and what lies at an address relative
// to its base.
inline const IMAGE_NT_HEADERS *Cabecalhos(HMODULE modulo)
{
    const auto *base = reinterpret_cast<const BYTE *>(modulo);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
}

template <typename T> const T *Em(HMODULE modulo, DWORD rva)
{
    return reinterpret_cast<const T *>(reinterpret_cast<const BYTE *>(modulo) + rva);
}

// Busy blocks in every heap of the process: the process heap, where texts
// live, and the C runtime's, which the DLL's runtime uses. Taken while no
// other thread of the test runs.
inline long BlocosOcupados()
{
    HANDLE heaps[64];
    const DWORD n = GetProcessHeaps(64, heaps);
    long ocupados = 0;
    for (DWORD i = 0; i < n && i < 64; ++i) {
        HeapLock(heaps[i]);
        PROCESS_HEAP_ENTRY entrada{};
        while (HeapWalk(heaps[i], &entrada))
            if (entrada.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                ++ocupados;
        HeapUnlock(heaps[i]);
    }
    return ocupados;
}

// Points the module's import of a KERNEL32 function somewhere else while it
// lives.
class ImportacaoTrocada {
  public:
    ImportacaoTrocada(HMODULE modulo, const char *nome, const void *substituta)
        : entrada_(QZPT_FendaImportada(modulo, "kernel32.dll", nome))
    {
        if (entrada_) {
            original_ = *entrada_;
            Escreve(reinterpret_cast<ULONG_PTR>(substituta));
        }
    }
    ~ImportacaoTrocada()
    {
        if (entrada_)
            Escreve(original_);
    }
    ImportacaoTrocada(const ImportacaoTrocada &) = delete;
    ImportacaoTrocada &operator=(const ImportacaoTrocada &) = delete;

    [[nodiscard]] bool Trocou() const { return entrada_ != nullptr; }

  private:
    void Escreve(ULONG_PTR valor)
    {
        DWORD antes = 0;
        VirtualProtect(entrada_, sizeof *entrada_, PAGE_READWRITE, &antes);
        *entrada_ = valor;
        VirtualProtect(entrada_, sizeof *entrada_, antes, &antes);
    }

    ULONG_PTR *entrada_ = nullptr;
    ULONG_PTR original_ = 0;
};

} // namespace qzp::teste
