#include "frame/alocador.h"

#if defined(_WIN32)
#include "frame/respostas.h"

#include "QZPravelo01Interno.h"

#include <winternl.h>

#include <atomic>
#include <cstdint>
#else
#include <cstdlib>
#endif

namespace qzp {

#if defined(_WIN32)

namespace {

// What the loader tells of a module loaded or unloaded, the same for both.
struct DadosDoModulo {
    ULONG Opcoes;
    const UNICODE_STRING *Caminho;
    const UNICODE_STRING *Nome;
    void *Base;
    ULONG Tamanho;
};
constexpr ULONG ModuloCarregado = 1;
using PFN_Notificacao = VOID(NTAPI *)(ULONG motivo, const DadosDoModulo *dados, PVOID contexto);
using PFN_Inscreve = LONG(NTAPI *)(ULONG opcoes, PFN_Notificacao notificacao, PVOID contexto,
                                   PVOID *inscricao);
using PFN_Desinscreve = LONG(NTAPI *)(PVOID inscricao);

// The program's answer: the process heap unless the program imports
// borlndmm.dll. Written once, by the loader's thread at process attach,
// before any other thread can call an export.
constinit QZPI_Alocador Programa = {QZPI_ObtemDoHeap, QZPI_LiberaNoHeap};
// Whether a caller's own imports may decide: the program does not import
// borlndmm.dll, the loader tells of loads and unloads, and a borlndmm.dll is
// or was loaded. Until then every caller gets the program's answer.
constinit std::atomic<bool> ProcuraOChamador{false};
constinit PVOID Inscricao = nullptr;
constinit PFN_Desinscreve Desinscreve = nullptr;

// Whether the `n` units at `nome` are borlndmm.dll, in any ASCII case.
bool EhBorlndmm(const WCHAR *nome, std::size_t n) noexcept
{
    static constexpr char Borlndmm[] = "borlndmm.dll";
    if (n != sizeof Borlndmm - 1)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        WCHAR c = nome[i];
        if (c >= L'A' && c <= L'Z')
            c = static_cast<WCHAR>(c + (L'a' - L'A'));
        if (c != static_cast<WCHAR>(Borlndmm[i]))
            return false;
    }
    return true;
}

bool EhBorlndmm(const UNICODE_STRING &nome) noexcept
{
    return EhBorlndmm(nome.Buffer, nome.Length / sizeof(WCHAR));
}

// Whether a borlndmm.dll is loaded already, by a plug-in say: the loader's
// own list of modules, which the attach under way holds the loader's lock
// over, each module's file name after its folder. GetModuleHandleW would
// search the disk for the name first under Wine, a millisecond a load.
bool BorlndmmCarregado() noexcept
{
    const LIST_ENTRY *lista =
        &NtCurrentTeb()->ProcessEnvironmentBlock->Ldr->InMemoryOrderModuleList;
    for (const LIST_ENTRY *elo = lista->Flink; elo != lista; elo = elo->Flink) {
        const auto *modulo = CONTAINING_RECORD(elo, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
        const WCHAR *caminho = modulo->FullDllName.Buffer;
        std::size_t fim = modulo->FullDllName.Length / sizeof(WCHAR);
        std::size_t inicio = fim;
        while (inicio > 0 && caminho[inicio - 1] != L'\\' && caminho[inicio - 1] != L'/')
            --inicio;
        if (EhBorlndmm(caminho + inicio, fim - inicio))
            return true;
    }
    return false;
}

// Runs on the thread that loads or unloads, under the loader's lock: an
// unload comes before anything else is mapped where the module lay.
VOID NTAPI Notificacao(ULONG motivo, const DadosDoModulo *dados, PVOID /*contexto*/) noexcept
{
    const auto base = reinterpret_cast<std::uintptr_t>(dados->Base);
    respostas::Descarta(base, base + dados->Tamanho);
    if (motivo == ModuloCarregado && dados->Nome && EhBorlndmm(*dados->Nome))
        ProcuraOChamador.store(true, std::memory_order_relaxed);
}

// The answer for a caller not kept yet: the image its return address lies
// in, by the rule, or, outside any image (code made at run time, a stub), the
// program's; kept for that image or region. No lock is taken: VirtualQuery
// takes none, and the image is only read. The caller's last error is kept.
[[gnu::noinline, gnu::cold]] QZPI_Alocador ProcuraOModulo(Chamador chamador) noexcept
{
    const DWORD erro = GetLastError();
    const std::uint32_t geracao = respostas::Geracao();
    QZPI_Alocador alocador = Programa;
    MEMORY_BASIC_INFORMATION regiao;
    if (VirtualQuery(chamador, &regiao, sizeof regiao) != 0) {
        respostas::Resposta resposta{};
        resposta.Inicio = reinterpret_cast<std::uintptr_t>(regiao.BaseAddress);
        resposta.Fim = resposta.Inicio + regiao.RegionSize;
        if (regiao.Type == MEM_IMAGE) {
            QZPI_RegiaoLegivel lida = {0, 0};
            const std::uint32_t tamanho =
                QZPI_TamanhoDaImagem(regiao.AllocationBase, QZPI_LegivelNoProcesso, &lida);
            std::uintptr_t faixa[2];
            alocador = QZPI_AlocadorDoModulo(regiao.AllocationBase, faixa);
            if (tamanho != 0) {
                resposta.Inicio = reinterpret_cast<std::uintptr_t>(regiao.AllocationBase);
                resposta.Fim = resposta.Inicio + tamanho;
            }
            resposta.InicioDono = faixa[0];
            resposta.FimDono = faixa[1];
        }
        resposta.Valor[0] = reinterpret_cast<const void *>(alocador.Obtem);
        resposta.Valor[1] = reinterpret_cast<const void *>(alocador.Libera);
        respostas::Guarda(resposta, geracao);
    }
    SetLastError(erro);
    return alocador;
}

QZPI_Alocador AlocadorDe(Chamador chamador) noexcept
{
    if (!ProcuraOChamador.load(std::memory_order_relaxed))
        return Programa;
    const void *valor[2];
    if (respostas::Procura(reinterpret_cast<std::uintptr_t>(chamador), valor))
        return {reinterpret_cast<QZPI_PFN_Obtem>(const_cast<void *>(valor[0])),
                reinterpret_cast<QZPI_PFN_Libera>(const_cast<void *>(valor[1]))};
    return ProcuraOModulo(chamador);
}

template <typename Funcao> Funcao Resolve(HMODULE modulo, const char *nome) noexcept
{
    return reinterpret_cast<Funcao>(reinterpret_cast<void (*)()>(GetProcAddress(modulo, nome)));
}

} // namespace

[[gnu::cold]] void EscolheAlocador() noexcept
{
    const DWORD erro = GetLastError();
    std::uintptr_t faixa[2];
    Programa = QZPI_AlocadorDoModulo(nullptr, faixa);
    // The program's borlndmm.dll serves every caller: nothing to watch.
    if (faixa[0] == 0) {
        // Without the loader's word on unloads no answer could be kept
        // safely: the program's answer alone serves (as on Windows XP).
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        const auto inscreve = Resolve<PFN_Inscreve>(ntdll, "LdrRegisterDllNotification");
        Desinscreve = Resolve<PFN_Desinscreve>(ntdll, "LdrUnregisterDllNotification");
        if (inscreve && Desinscreve && inscreve(0, Notificacao, nullptr, &Inscricao) >= 0) {
            // A borlndmm.dll loaded before this DLL, by a plug-in say.
            if (BorlndmmCarregado())
                ProcuraOChamador.store(true, std::memory_order_relaxed);
        } else {
            Inscricao = nullptr;
        }
    }
    SetLastError(erro);
}

void EncerraAlocador(bool processoTermina) noexcept
{
    if (!processoTermina && Inscricao)
        static_cast<void>(Desinscreve(Inscricao));
}

void *AlocaBloco(std::size_t bytes, Chamador chamador) noexcept
{
    return QZPI_ObtemBloco(AlocadorDe(chamador).Obtem, bytes);
}

void LiberaBloco(void *bloco, Chamador chamador) noexcept
{
    static_cast<void>(AlocadorDe(chamador).Libera(bloco));
}

#else

void *AlocaBloco(std::size_t bytes, [[maybe_unused]] Chamador chamador) noexcept
{
    return std::malloc(bytes);
}

void LiberaBloco(void *bloco, [[maybe_unused]] Chamador chamador) noexcept
{
    std::free(bloco);
}

#endif

} // namespace qzp
