// A C++ host of QZPravelo01.dll: the owning text type of QZPravelo01.hpp, the
// exports in its terms, the version the package declares.
#include "QZPravelo01.hpp"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::u16string Unidades(std::string_view latin1)
{
    return {latin1.begin(), latin1.end()};
}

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
    DLL_FinalizaPravelo01();
    return falhas == 0 ? 0 : 1;
}
