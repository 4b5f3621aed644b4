#include "frame/texto.h"

#include "frame/alocador.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace qzp {

namespace {

std::atomic_ref<int32_t> Contagem(const Unidade *texto) noexcept
{
    return std::atomic_ref<int32_t>(Cabecalho(texto)->Contagem);
}

} // namespace

void TomaReferencia(Unidade *texto) noexcept
{
    // Constants may sit in read-only storage: they are tested, never written.
    if (texto && Contagem(texto).load(std::memory_order_relaxed) != QZP_CONTAGEM_CONSTANTE)
        Contagem(texto).fetch_add(1, std::memory_order_relaxed);
}

void DevolveReferencia(Unidade *texto) noexcept
{
    // acq_rel: the thread that frees the block sees every other holder's
    // last use of it.
    if (texto && Contagem(texto).load(std::memory_order_relaxed) != QZP_CONTAGEM_CONSTANTE &&
        Contagem(texto).fetch_sub(1, std::memory_order_acq_rel) == 1)
        LiberaBloco(Cabecalho(texto));
}

Unidade *NovoTexto(std::size_t comprimento) noexcept
{
    constexpr std::size_t maximo = std::min<std::size_t>(
        std::numeric_limits<int32_t>::max(),
        (std::numeric_limits<std::size_t>::max() - sizeof(QZP_CabecalhoTexto)) / sizeof(Unidade) -
            1);
    if (comprimento == 0 || comprimento > maximo)
        return nullptr;
    auto *cabecalho = static_cast<QZP_CabecalhoTexto *>(
        AlocaBloco(sizeof(QZP_CabecalhoTexto) + (comprimento + 1) * sizeof(Unidade)));
    if (!cabecalho)
        return nullptr;
    cabecalho->Contagem = 1;
    cabecalho->Comprimento = static_cast<int32_t>(comprimento);
    auto *texto = reinterpret_cast<Unidade *>(cabecalho + 1);
    texto[comprimento] = 0;
    return texto;
}

void AtribuiTexto(Unidade **variavel, Unidade *novo) noexcept
{
    Unidade *antigo = *variavel;
    *variavel = novo;
    DevolveReferencia(antigo);
}

} // namespace qzp
