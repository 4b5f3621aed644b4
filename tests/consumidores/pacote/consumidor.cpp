// A C++ host of QZPravelo01.dll: the owning text type of QZPravelo01.hpp, the
// exports in its terms, constants as the C docs spell them, C++20's UTF-8, the
// version the package declares.
#include "QZPravelo01.hpp"

#include <compare>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

std::u16string Unidades(std::string_view latin1)
{
    return {latin1.begin(), latin1.end()};
}

QZP_TEXTO_CONSTANTE(DoisPontoZero, L"2.0");

} // namespace

int main()
{
    int falhas = 0;
    const auto confere = [&falhas](bool condicao, const char *oque) {
        std::printf("%s: %s\n", condicao ? "ok" : "FAILED", oque);
        falhas += condicao ? 0 : 1;
    };

    DLL_InicializaPravelo01();
    const QZPravelo01::Texto versao = QZPravelo01::VersaoPravelo01();
    confere(versao.Copia() == u"DLL " + Unidades(VERSAO_ESPERADA) + u" - Banco M\u00EDnimo - ",
            "the version line names the package's version");

    const QZPravelo01::Texto referencia(u"2.0");
    const QZPravelo01::Texto banco(u"1.9");
    const QZPravelo01::Texto copia = banco;
    confere(QZPravelo01::VersaoBancoEhMenor(referencia, banco), "1.9 is lower than 2.0");
    confere(!QZPravelo01::VersaoBancoEhMenor(banco, referencia), "2.0 is not lower than 1.9");
    confere(!QZPravelo01::VersaoBancoEhMenor(banco, copia), "a text is not lower than itself");
    confere(QZPravelo01::VersaoBancoEhMenor(QZPravelo01::Texto(u"9"), QZPravelo01::Texto(u"10")),
            "10 is lower than 9: the comparison is ordinal");
    confere(QZPravelo01::VersaoBancoEhMenor(referencia, QZPravelo01::Texto()),
            "the empty text is lower than any other");

    // Constants, in namespace and function scope, straight into the C++ API.
    QZP_TEXTO_CONSTANTE(umPontoNove, L"1.9");
    confere(QZPravelo01::VersaoBancoEhMenor(DoisPontoZero, umPontoNove), "constants compare");
    confere(QZPravelo01::VersaoBancoEhMenor(DoisPontoZero, banco) &&
                !QZPravelo01::VersaoBancoEhMenor(banco, DoisPontoZero),
            "a constant and a Texto compare");
    confere(QZPravelo01::ParaUtf8(DoisPontoZero) == "2.0", "a constant in UTF-8");

    // The header's order is the DLL's. Two bare QZP_Texto compare as
    // pointers: a view on one side compares the texts.
    confere(banco < referencia && QZPravelo01::Vista(umPontoNove) < DoisPontoZero &&
                !(DoisPontoZero < referencia),
            "Texto's order");
    confere(referencia == DoisPontoZero && banco != referencia, "Texto's equality");

    // The standard library's strings: a literal and a std::u16string on either
    // side, in the same order; a text as a key of a hash set; C++20's <=>.
    const std::u16string umPontoNoveDoBanco = u"1.9";
    confere(referencia == u"2.0" && u"1.9" == banco && banco == std::u16string(u"1.9") &&
                banco < std::u16string(u"2.0") && !(referencia < umPontoNoveDoBanco),
            "a Texto beside u\"...\" and std::u16string");
    confere(QZPravelo01::VersaoBancoEhMenor(u"2.0", banco) &&
                QZPravelo01::VersaoBancoEhMenor(referencia, umPontoNoveDoBanco) &&
                !QZPravelo01::VersaoBancoEhMenor(umPontoNoveDoBanco, referencia),
            "VersaoBancoEhMenor with u\"...\" and std::u16string");
    const std::unordered_set<QZPravelo01::Texto> textos{referencia, banco, copia};
    confere(textos.size() == 2 && textos.count(QZPravelo01::Texto(u"1.9")) == 1,
            "Textos as keys of std::unordered_set");
    confere((banco <=> referencia) < 0 && (referencia <=> DoisPontoZero) == 0 &&
                (umPontoNoveDoBanco <=> banco) == 0,
            "C++20's <=>");

    const auto linha =
        QZPravelo01::Texto::DeUtf8(u8"DLL " VERSAO_ESPERADA " - Banco M\u00EDnimo - ");
    confere(linha == versao, "u8\"...\" makes a Texto");
    confere(QZPravelo01::Texto::DeUtf8(std::u8string(u8"1.9")) == banco,
            "std::u8string makes a Texto");
    DLL_FinalizaPravelo01();
    return falhas == 0 ? 0 : 1;
}
