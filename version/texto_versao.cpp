#include "version/texto_versao.h"

#include "QZPravelo01Versao.h"

#include <cstring>

namespace qzp {

namespace {

constexpr auto Prefixo = Constante(u"DLL ");
constexpr auto Sufixo = Constante(u" - Banco M\u00EDnimo - ");
constexpr auto Versao = Constante(u"" QZPRAVELO01_VERSAO_TEXTO);

Unidade *Copia(Unidade *destino, const Unidade *origem) noexcept
{
    const std::size_t n = Comprimento(origem);
    if (n != 0)
        std::memcpy(destino, origem, n * sizeof(Unidade));
    return destino + n;
}

} // namespace

Unidade *TextoVersao() noexcept
{
    return Versao.Texto();
}

bool JuntaTextoVersao(Unidade **destino, Unidade *textoVersao) noexcept
{
    const std::size_t meio = Comprimento(textoVersao);
    const std::size_t pontas = Comprimento(Prefixo.Texto()) + Comprimento(Sufixo.Texto());
    Unidade *novo = meio <= SIZE_MAX - pontas ? NovoTexto(pontas + meio) : nullptr;
    if (!novo)
        return false;
    Copia(Copia(Copia(novo, Prefixo.Texto()), textoVersao), Sufixo.Texto());
    AtribuiTexto(destino, novo);
    return true;
}

bool VersaoPravelo01(Unidade **destino) noexcept
{
    const Referencia temporario(TextoVersao());
    return JuntaTextoVersao(destino, temporario.Texto());
}

} // namespace qzp
