// The DLL as the tests reach it: loaded by name at run time, as a host does,
// its exports resolved by name, with the header's own declarations as types.
#pragma once

#include "QZPravelo01.hpp"

#include <gtest/gtest.h>

#include <windows.h>

namespace qzp::teste {

struct Exportacoes {
    decltype(&DLL_VersaoBancoEhMenor) VersaoBancoEhMenor;
    decltype(&DLL_VersaoPravelo01) VersaoPravelo01;
    decltype(&DLL_InicializaPravelo01) InicializaPravelo01;
    decltype(&DLL_FinalizaPravelo01) FinalizaPravelo01;
};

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

inline int32_t Contagem(QZP_Texto texto)
{
    return texto ? QZP_CabecalhoDoTexto(texto)->Contagem : 0;
}

} // namespace qzp::teste
