// The DLL loaded and freed again and again with calls in between, as a host
// that loads it for each use does: the texts it made outlive it, a later
// load releases what an earlier one made, and the heaps do not grow.
#include "tests/dll/dll.h"
#include "tests/linha_de_versao.h"

#include <cstdio>
#include <vector>

namespace {

using qzp::teste::ComDll;
using qzp::teste::Contagem;
using QZPravelo01::Texto;

constexpr int Ciclos = 300;

using qzp::teste::LinhaDeVersao;

TEST_F(ComDll, CentenasDeCargasEDescargas)
{
    // The first load and call leave blocks that stay.
    {
        Texto versao;
        dll.VersaoPravelo01(versao.Variavel());
    }
    ASSERT_TRUE(FreeLibrary(modulo));
    modulo = nullptr;

    std::vector<Texto> feitos(Ciclos);
    const Texto dois(u"2.0");
    const Texto um(u"1.9");
    const long blocos = qzp::teste::BlocosOcupados();
    for (int i = 0; i < Ciclos; ++i) {
        // No SCOPED_TRACE: its first use allocates what stays.
        SetUp();
        ASSERT_NE(modulo, nullptr) << "load " << i;
        dll.InicializaPravelo01();
        EXPECT_EQ(dll.VersaoBancoEhMenor(dois.Referencia(), um.Referencia()), 1) << "load " << i;
        if (i > 0) {
            // The text an earlier load made, as an argument and in the result
            // variable: this load reads it and releases the variable's reference.
            const Texto &anterior = feitos[static_cast<std::size_t>(i) - 1];
            EXPECT_EQ(dll.VersaoBancoEhMenor(anterior.Referencia(), dois.Referencia()), 1)
                << "load " << i;
            Texto variavel = anterior;
            dll.VersaoPravelo01(variavel.Variavel());
            EXPECT_EQ(Contagem(anterior.Referencia()), 1) << "load " << i;
            EXPECT_EQ(variavel.Copia(), LinhaDeVersao) << "load " << i;
        }
        dll.VersaoPravelo01(feitos[static_cast<std::size_t>(i)].Variavel());
        dll.FinalizaPravelo01();
        ASSERT_TRUE(FreeLibrary(modulo)) << "load " << i;
        modulo = nullptr;
        ASSERT_EQ(GetModuleHandleW(L"QZPravelo01.dll"), nullptr) << "still loaded after " << i;
    }

    for (const Texto &feito : feitos) {
        EXPECT_EQ(feito.Copia(), LinhaDeVersao);
        EXPECT_EQ(Contagem(feito.Referencia()), 1);
        EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, QZP_CabecalhoDoTexto(feito.Referencia())));
    }
    EXPECT_EQ(qzp::teste::BlocosOcupados(), blocos + Ciclos) << "more than the texts remain";
    feitos.clear();
    EXPECT_EQ(qzp::teste::BlocosOcupados(), blocos) << "blocks left behind";
    std::printf("%d loads and frees\n", Ciclos);
}

} // namespace
