// QZPravelo01.dll: the entry block and the exports. Each export leads straight
// to its operation; the ordinals and names are pinned in module/QZPravelo01.def.
#include "frame/alocador.h"
#include "frame/ciclo.h"
#include "frame/texto.h"
#include "version/compara.h"
#include "version/texto_versao.h"

#include <windows.h>

namespace {

// Raised only after every reference the call borrowed has been given back;
// noncontinuable, so that no handler can resume a half-finished call.
[[noreturn]] void FalhaSemMemoria() noexcept
{
    RaiseException(static_cast<DWORD>(STATUS_NO_MEMORY), EXCEPTION_NONCONTINUABLE, 0, nullptr);
    __builtin_unreachable();
}

} // namespace

extern "C" {

// The whole 32-bit word carries the answer: 0 or 1, never a bare byte. The
// return address tells which module called, for the texts it makes or frees.
int32_t QZP_CONVENCAO DLL_VersaoBancoEhMenor(QZP_Texto VersaoReferencia, QZP_Texto VersaoBanco)
{
    return qzp::VersaoBancoEhMenor(VersaoReferencia, VersaoBanco, __builtin_return_address(0)) ? 1
                                                                                               : 0;
}

// Flattened: the line's join, its one allocation and the record's writing
// in one body, with the join's sizes folded, as the short path it is; the
// look-up of a caller not kept yet stays out of line.
[[gnu::flatten]] void QZP_CONVENCAO DLL_VersaoPravelo01(QZP_Texto *Resultado)
{
    if (!qzp::VersaoPravelo01(Resultado, __builtin_return_address(0)))
        FalhaSemMemoria();
}

void QZP_CONVENCAO DLL_InicializaPravelo01(void)
{
    qzp::Inicializa();
}

void QZP_CONVENCAO DLL_FinalizaPravelo01(void)
{
    qzp::Finaliza();
}

// The entry block, the DLL's entry point itself: at process attach it first
// chooses where texts live, then every loader notification, the process
// attach under way included, goes to TrataEventoDLL; at a process detach by
// FreeLibrary it last stops the loader's notifications to the allocator,
// whose code goes with the DLL. The library refuses no load.
BOOL WINAPI DllMain([[maybe_unused]] HINSTANCE modulo, DWORD motivo, LPVOID reservado)
{
    if (motivo == DLL_PROCESS_ATTACH)
        qzp::EscolheAlocador();
    qzp::TrataEventoDLL(static_cast<int32_t>(motivo));
    // A detach with `reservado` set is the process ending.
    if (motivo == DLL_PROCESS_DETACH)
        qzp::EncerraAlocador(reservado != nullptr);
    return TRUE;
}

} // extern "C"
