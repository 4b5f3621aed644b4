#include "version/texto_versao.h"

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
        std::memcpy(destino, QZP_UnidadesTexto(origem), n * sizeof(Unidade));
    return destino + n;
}

} // namespace

QZP_Texto TextoVersao() noexcept
{
    return Versao.Texto();
}

bool JuntaTextoVersao(QZP_Texto *destino, QZP_Texto textoVersao) noexcept
{
    const std::size_t meio = Comprimento(textoVersao);
    const std::size_t pontas = Comprimento(Prefixo.Texto()) + Comprimento(Sufixo.Texto());
    QZP_Texto novo = meio <= SIZE_MAX - pontas ? NovoTexto(pontas + meio) : nullptr;
    if (!novo)
        return false;
    Copia(Copia(Copia(QZP_UnidadesParaEscrever(novo), Prefixo.Texto()), textoVersao),
          Sufixo.Texto());
    AtribuiTexto(destino, novo);
    return true;
}

bool VersaoPravelo01(QZP_Texto *destino) noexcept
{
    const Emprestimo temporario(TextoVersao());
    return JuntaTextoVersao(destino, temporario.Emprestado());
}

} // namespace qzp
