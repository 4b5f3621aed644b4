// A C++ host of QZPravelo01.dll: the owning text type of QZPravelo01.hpp, the
// exports in its terms, constants as the C docs spell them, C++20's UTF-8, the
// version the package declares.
#include "QZPravelo01.hpp"

#include <cstdio>
#include <string>
#include <string_view>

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

    const auto linha =
        QZPravelo01::Texto::DeUtf8(u8"DLL " VERSAO_ESPERADA " - Banco M\u00EDnimo - ");
    confere(linha == versao, "u8\"...\" makes a Texto");
    confere(QZPravelo01::Texto::DeUtf8(std::u8string(u8"1.9")) == banco,
            "std::u8string makes a Texto");
    DLL_FinalizaPravelo01();
    return falhas == 0 ? 0 : 1;
}
