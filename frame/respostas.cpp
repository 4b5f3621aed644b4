#include "frame/respostas.h"

#include <atomic>
#include <cstddef>

namespace qzp::respostas {

namespace {

// More than the modules that call one DLL in most processes; past that, the
// oldest answer is looked up again when next asked for.
constexpr std::size_t Quantas = 16;

// A slot: its sequence is 0 while it was never written, odd while a writer
// holds it, and even when its fields are whole.
struct Vaga {
    std::atomic<std::uint32_t> Sequencia;
    std::atomic<std::uintptr_t> Inicio, Fim, InicioDono, FimDono;
    std::atomic<const void *> Obtem, Libera;
};

constinit Vaga Vagas[Quantas] = {};
// The slot the next answer takes, round and round.
constinit std::atomic<std::uint32_t> Proxima{0};
// Loads and unloads so far.
constinit std::atomic<std::uint32_t> Mudancas{0};

// The fields of a slot whose sequence was read even; whether they are whole
// is known only once the sequence is read again unchanged. Each field is
// read with acquire and written with release, so that a reader that sees a
// field of a writer's sees its claim too, in the sequence read after the
// fields: no fence, which ThreadSanitizer cannot follow, and on x86 the same
// plain moves.
Resposta Campos(const Vaga &vaga) noexcept
{
    Resposta resposta{};
    resposta.Inicio = vaga.Inicio.load(std::memory_order_acquire);
    resposta.Fim = vaga.Fim.load(std::memory_order_acquire);
    resposta.InicioDono = vaga.InicioDono.load(std::memory_order_acquire);
    resposta.FimDono = vaga.FimDono.load(std::memory_order_acquire);
    resposta.Valor[0] = vaga.Obtem.load(std::memory_order_acquire);
    resposta.Valor[1] = vaga.Libera.load(std::memory_order_acquire);
    return resposta;
}

// Writes a slot claimed at the even `sequencia` and hands it back whole.
void Escreve(Vaga &vaga, std::uint32_t sequencia, const Resposta &resposta) noexcept
{
    vaga.Inicio.store(resposta.Inicio, std::memory_order_release);
    vaga.Fim.store(resposta.Fim, std::memory_order_release);
    vaga.InicioDono.store(resposta.InicioDono, std::memory_order_release);
    vaga.FimDono.store(resposta.FimDono, std::memory_order_release);
    vaga.Obtem.store(resposta.Valor[0], std::memory_order_release);
    vaga.Libera.store(resposta.Valor[1], std::memory_order_release);
    vaga.Sequencia.store(sequencia + 2, std::memory_order_release);
}

bool Sobrepoe(std::uintptr_t inicio, std::uintptr_t fim, std::uintptr_t outroInicio,
              std::uintptr_t outroFim) noexcept
{
    return inicio < outroFim && outroInicio < fim;
}

// A writer holds a slot for a handful of stores.
void Espera() noexcept
{
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}

} // namespace

bool Procura(std::uintptr_t endereco, const void *(&valor)[2]) noexcept
{
    for (const Vaga &vaga : Vagas) {
        const std::uint32_t sequencia = vaga.Sequencia.load(std::memory_order_acquire);
        // Slots are taken in order: none after a slot never written was.
        if (sequencia == 0)
            return false;
        if ((sequencia & 1) != 0)
            continue;
        const std::uintptr_t inicio = vaga.Inicio.load(std::memory_order_acquire);
        const std::uintptr_t fim = vaga.Fim.load(std::memory_order_acquire);
        if (endereco - inicio >= fim - inicio)
            continue;
        const void *obtem = vaga.Obtem.load(std::memory_order_acquire);
        const void *libera = vaga.Libera.load(std::memory_order_acquire);
        if (vaga.Sequencia.load(std::memory_order_relaxed) == sequencia) {
            valor[0] = obtem;
            valor[1] = libera;
            return true;
        }
    }
    return false;
}

std::uint32_t Geracao() noexcept
{
    return Mudancas.load(std::memory_order_seq_cst);
}

// The claim and the generation's reading here, and the generation's step and
// the slots' reading in Descarta, are all sequentially consistent: either
// Descarta sees the claimed slot, and waits for it, or this writer sees the
// step, and keeps nothing.
void Guarda(const Resposta &resposta, std::uint32_t geracao) noexcept
{
    Vaga &vaga = Vagas[Proxima.fetch_add(1, std::memory_order_relaxed) % Quantas];
    std::uint32_t sequencia = vaga.Sequencia.load(std::memory_order_relaxed);
    if ((sequencia & 1) != 0 || !vaga.Sequencia.compare_exchange_strong(sequencia, sequencia + 1,
                                                                        std::memory_order_seq_cst))
        return;
    Escreve(vaga, sequencia,
            Mudancas.load(std::memory_order_seq_cst) == geracao ? resposta : Resposta{});
}

void Descarta(std::uintptr_t inicio, std::uintptr_t fim) noexcept
{
    Mudancas.fetch_add(1, std::memory_order_seq_cst);
    for (Vaga &vaga : Vagas) {
        for (;;) {
            std::uint32_t sequencia = vaga.Sequencia.load(std::memory_order_seq_cst);
            if (sequencia == 0)
                break;
            if ((sequencia & 1) != 0) {
                Espera();
                continue;
            }
            const Resposta lida = Campos(vaga);
            if (vaga.Sequencia.load(std::memory_order_relaxed) != sequencia)
                continue;
            if (!Sobrepoe(lida.Inicio, lida.Fim, inicio, fim) &&
                !Sobrepoe(lida.InicioDono, lida.FimDono, inicio, fim))
                break;
            if (vaga.Sequencia.compare_exchange_strong(sequencia, sequencia + 1,
                                                       std::memory_order_seq_cst)) {
                Escreve(vaga, sequencia, Resposta{});
                break;
            }
        }
    }
}

} // namespace qzp::respostas
