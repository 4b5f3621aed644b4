// The rule's other side: a program that does not import borlndmm.dll, but
// loads it with LoadLibrary, as a plug-in of the platform's would, before
// the DLL or after it. The DLL and the header's helpers keep to the process
// heap, and the stand-in sees none of their blocks. Each test runs in a
// process of its own, so that "before" is before the DLL's first load.
#include "QZPravelo01.hpp"
#include "tests/dll/dll.h"
#include "tests/linha_de_versao.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using qzp::teste::Resolve;
using QZPravelo01::Texto;

class Modulo {
  public:
    explicit Modulo(const wchar_t *nome) : modulo_(LoadLibraryW(nome)) {}
    ~Modulo()
    {
        if (modulo_)
            FreeLibrary(modulo_);
    }
    Modulo(const Modulo &) = delete;
    Modulo &operator=(const Modulo &) = delete;

    [[nodiscard]] HMODULE Handle() const { return modulo_; }

  private:
    HMODULE modulo_;
};

bool NoHeapDoProcesso(QZP_Texto texto)
{
    return HeapValidate(GetProcessHeap(), 0, QZP_CabecalhoDoTexto(texto)) != 0;
}

// The DLL's result and a helper's text are blocks of the process heap; the
// DLL frees the helper's text in the variable it replaces; the stand-in made
// nothing.
void ConfereHeap(HMODULE dll, HMODULE substituto)
{
    ASSERT_NE(dll, nullptr);
    ASSERT_NE(substituto, nullptr) << "the stand-in did not load: " << GetLastError();
    const auto feitos = Resolve<int32_t(__cdecl *)()>(substituto, "SubstitutoFeitos");
    const auto versao = Resolve<QZP_PFN_VersaoPravelo01>(dll, "DLL_VersaoPravelo01");
    ASSERT_TRUE(feitos && versao);
    const int32_t antes = feitos();

    Texto variavel(u"do hospede");
    EXPECT_TRUE(NoHeapDoProcesso(variavel.Referencia())) << "the helpers' text";
    versao(variavel.Variavel());
    EXPECT_EQ(variavel.Unidades(), qzp::teste::LinhaDeVersao);
    EXPECT_TRUE(NoHeapDoProcesso(variavel.Referencia())) << "the DLL's result";
    EXPECT_EQ(feitos(), antes) << "a block of the stand-in";
}

TEST(SemBorlndmm, CarregadoAntesDaDll)
{
    const Modulo substituto(QZP_SUBSTITUTO);
    const Modulo dll(L"QZPravelo01.dll");
    ConfereHeap(dll.Handle(), substituto.Handle());
}

TEST(SemBorlndmm, CarregadoDepoisDaDll)
{
    const Modulo dll(L"QZPravelo01.dll");
    const Modulo substituto(QZP_SUBSTITUTO);
    ConfereHeap(dll.Handle(), substituto.Handle());
}

} // namespace
