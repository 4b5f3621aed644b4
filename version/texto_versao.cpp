#include "version/texto_versao.h"

#include "QZPravelo01Interno.h"
#include "QZPravelo01Versao.h"

#include <cstring>

namespace qzp {

namespace {

constexpr auto Prefixo = qzpi::Constante(u"DLL ");
constexpr auto Sufixo = qzpi::Constante(u" - Banco M\u00EDnimo - ");
constexpr auto Versao = qzpi::Constante(u"" QZPRAVELO01_VERSAO_TEXTO);

Unidade *Copia(Unidade *destino, QZP_Texto origem) noexcept
{
    const std::size_t n = Comprimento(origem);
    if (n != 0)
        std::memcpy(destino, Unidades(origem), n * sizeof(Unidade));
    return destino + n;
}

} // namespace

QZP_Texto TextoVersao() noexcept
{
    return Versao.Texto();
}

bool JuntaTextoVersao(QZP_Texto *destino, QZP_Texto textoVersao, Chamador chamador) noexcept
{
    // A text's length is at most INT32_MAX: the sum cannot wrap, and
    // NovoTexto refuses what has no block size.
    const std::size_t comprimento =
        Comprimento(Prefixo.Texto()) + Comprimento(textoVersao) + Comprimento(Sufixo.Texto());
    QZP_Texto novo = NovoTexto(comprimento, chamador);
    if (!novo)
        return false;
    Copia(Copia(Copia(QZP_UnidadesParaEscrever(novo), Prefixo.Texto()), textoVersao),
          Sufixo.Texto());
    AtribuiTexto(destino, novo, chamador);
    return true;
}

bool VersaoPravelo01(QZP_Texto *destino, Chamador chamador) noexcept
{
    const Emprestimo temporario(TextoVersao(), chamador);
    return JuntaTextoVersao(destino, temporario.Emprestado(), chamador);
}

} // namespace qzp
