// The operations through the built DLL: results, references, lifecycle.
#include "tests/dll/dll.h"
#include "tests/formas_comparacao.h"
#include "tests/linha_de_versao.h"

#include <compare>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace {

using qzp::teste::ComDll;
using qzp::teste::Contagem;
using QZPravelo01::Texto;

using qzp::teste::LinhaDeVersao;

// A text of the host's own in static storage, as a constant.
QZP_TEXTO_CONSTANTE(ConstanteDoHospede, u"cte");

TEST_F(ComDll, ComparaOsCasosSemMudarAsContagens)
{
    qzp::teste::ComparaEmCadaForma([&](const qzp::teste::CasoComparacao &caso, QZP_Texto referencia,
                                       QZP_Texto banco, const std::string &onde) {
        EXPECT_EQ(dll.VersaoBancoEhMenor(referencia, banco), caso.menor ? 1 : 0) << onde;
    });
    const Texto mesmo(u"1.0");
    EXPECT_EQ(dll.VersaoBancoEhMenor(mesmo.Referencia(), mesmo.Referencia()), 0);
    EXPECT_EQ(Contagem(mesmo.Referencia()), 1);
    EXPECT_EQ(dll.VersaoBancoEhMenor(ConstanteDoHospede, nullptr), 1);
    EXPECT_EQ(Contagem(ConstanteDoHospede), QZP_CONTAGEM_CONSTANTE);
}

// The C++ header orders texts without calling the DLL; its order must be the
// DLL's own: b < r exactly when DLL_VersaoBancoEhMenor(r, b), and the other
// operators follow from the two answers. So must VersaoBancoEhMenor's, given
// units of the host's on either side, which it answers itself; and the order
// of a text beside a std::u16string, and C++20's <=>.
TEST_F(ComDll, OrdemDoTextoEhADaBiblioteca)
{
    using QZPravelo01::VersaoBancoEhMenor;
    for (const auto &caso : qzp::teste::CasosComparacao()) {
        const Texto r(caso.referencia);
        const Texto b(caso.banco);
        const bool menor = dll.VersaoBancoEhMenor(r.Referencia(), b.Referencia()) != 0;
        const bool maior = dll.VersaoBancoEhMenor(b.Referencia(), r.Referencia()) != 0;
        EXPECT_EQ(b < r, menor) << caso.porque;
        EXPECT_EQ(r < b, maior) << caso.porque;
        EXPECT_EQ(b > r, maior) << caso.porque;
        EXPECT_EQ(b <= r, !maior) << caso.porque;
        EXPECT_EQ(b >= r, !menor) << caso.porque;
        EXPECT_EQ(b == r, !menor && !maior) << caso.porque;
        EXPECT_EQ(b != r, menor || maior) << caso.porque;
        EXPECT_EQ((b <=> r) < 0, menor) << caso.porque;
        EXPECT_EQ((b <=> r) > 0, maior) << caso.porque;

        EXPECT_EQ(VersaoBancoEhMenor(caso.referencia, b), menor) << caso.porque;
        EXPECT_EQ(VersaoBancoEhMenor(r, caso.banco), menor) << caso.porque;
        EXPECT_EQ(VersaoBancoEhMenor(caso.referencia, caso.banco), menor) << caso.porque;
        EXPECT_EQ(VersaoBancoEhMenor(std::u16string_view(caso.referencia), QZPravelo01::Vista(b)),
                  menor)
            << caso.porque;
        EXPECT_EQ(VersaoBancoEhMenor(caso.banco, r), maior) << caso.porque;
        EXPECT_EQ(b < caso.referencia, menor) << caso.porque;
        EXPECT_EQ(caso.banco < r, menor) << caso.porque;
        EXPECT_EQ(b == caso.referencia, !menor && !maior) << caso.porque;
    }
    EXPECT_TRUE(VersaoBancoEhMenor(u"2.0", Texto(u"1.9")));
    EXPECT_FALSE(VersaoBancoEhMenor(ConstanteDoHospede, u"cte"));
}

TEST_F(ComDll, LinhaDeVersaoNumBlocoDoHeapDoProcesso)
{
    Texto versao;
    dll.VersaoPravelo01(versao.Variavel());
    EXPECT_EQ(versao.Copia(), LinhaDeVersao);
    EXPECT_EQ(Contagem(versao.Referencia()), 1);
    EXPECT_EQ(QZP_UnidadesTexto(versao.Referencia())[versao.Comprimento()], 0)
        << "a zero unit follows the text";
    // The record, byte for byte: code page, element size, count, length.
    const auto *registro = reinterpret_cast<const BYTE *>(versao.Referencia()) - 12;
    const BYTE esperado[12] = {
        0xB0, 0x04, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, static_cast<BYTE>(versao.Comprimento()),
        0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(registro, esperado, sizeof esperado), 0);
    // Exactly the record, the units and the zero unit, from the process
    // heap; on 64-bit four zero bytes come first.
    constexpr std::size_t tamanhoRegistro = sizeof(void *) == 8 ? 16 : 12;
    void *bloco = QZP_CabecalhoDoTexto(versao.Referencia());
    EXPECT_EQ(static_cast<const void *>(reinterpret_cast<const BYTE *>(versao.Referencia()) -
                                        tamanhoRegistro),
              bloco);
    if (tamanhoRegistro == 16) {
        EXPECT_EQ(*static_cast<const uint32_t *>(bloco), 0U);
    }
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, bloco));
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, bloco),
              tamanhoRegistro + 2 * (versao.Comprimento() + 1));
}

TEST_F(ComDll, VariavelDoResultadoPerdeSoAReferenciaQueTinha)
{
    const Texto antigo(u"antigo");
    for (QZP_Texto anterior : {QZP_Texto{nullptr}, antigo.Referencia(), ConstanteDoHospede}) {
        Texto variavel = Texto::Adota(QZP_ReferenciaTexto(anterior));
        dll.VersaoPravelo01(variavel.Variavel());
        EXPECT_EQ(variavel.Copia(), LinhaDeVersao);
        EXPECT_EQ(Contagem(antigo.Referencia()), 1);
        // Called again on its own result: the old line is freed, once.
        dll.VersaoPravelo01(variavel.Variavel());
        EXPECT_EQ(Contagem(variavel.Referencia()), 1);
    }
    EXPECT_EQ(Contagem(ConstanteDoHospede), QZP_CONTAGEM_CONSTANTE);
}

TEST_F(ComDll, ResultadoSobreviveAoDescarregamento)
{
    Texto versao;
    dll.VersaoPravelo01(versao.Variavel());
    ASSERT_TRUE(FreeLibrary(modulo));
    modulo = nullptr;
    ASSERT_EQ(GetModuleHandleW(L"QZPravelo01.dll"), nullptr) << "the DLL is still loaded";
    EXPECT_EQ(versao.Copia(), LinhaDeVersao);
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, QZP_CabecalhoDoTexto(versao.Referencia())));
}

TEST_F(ComDll, MesmosResultadosEmTodoEstado)
{
    const Texto dois(u"2.0");
    const Texto um(u"1.9");
    const auto observa = [&] {
        Texto versao;
        dll.VersaoPravelo01(versao.Variavel());
        return versao.Copia() + u"|" +
               (dll.VersaoBancoEhMenor(dois.Referencia(), um.Referencia()) == 1 ? u"<" : u">=") +
               (dll.VersaoBancoEhMenor(um.Referencia(), dois.Referencia()) == 0 ? u"" : u"!");
    };
    const std::u16string esperado = LinhaDeVersao + u"|<";
    const std::pair<const char *, std::function<void()>> passos[] = {
        {"after load", [] {}},
        {"finalize before initialize", [&] { dll.FinalizaPravelo01(); }},
        {"initialize", [&] { dll.InicializaPravelo01(); }},
        {"initialize again", [&] { dll.InicializaPravelo01(); }},
        {"thread attach and detach",
         [&] { std::thread([&] { EXPECT_EQ(observa(), esperado); }).join(); }},
        {"finalize", [&] { dll.FinalizaPravelo01(); }},
        {"finalize again", [&] { dll.FinalizaPravelo01(); }},
    };
    for (const auto &[nome, passo] : passos) {
        passo();
        EXPECT_EQ(observa(), esperado) << nome;
    }
}

} // namespace
