/* A module of the tests that calls the DLL itself, as a plug-in does. Built
 * twice at one fixed base, so that a test can unload one and find the other
 * where it lay: with CHAMADOR_COM_BORLNDMM its imports name borlndmm.dll
 * (the tests' stand-in), and the DLL must make its texts there; without,
 * the process heap's. It makes no text of its own. */
#define QZPRAVELO01_SEM_AUXILIARES
#include "QZPravelo01.h"

#if defined(CHAMADOR_COM_BORLNDMM)
#include "substituto.h"

/* The import that names borlndmm.dll. */
__declspec(dllexport) int32_t __cdecl ChamadorFeitos(void)
{
    return SubstitutoFeitos();
}
#endif

/* Built with no tail call: a jump to the export would hand the DLL this
 * module's caller's return address in place of this module's. */
__declspec(dllexport) void __cdecl ChamadorVersao(QZP_Texto *resultado)
{
    DLL_VersaoPravelo01(resultado);
}

__declspec(dllexport) int32_t __cdecl ChamadorCompara(QZP_Texto referencia, QZP_Texto banco)
{
    return DLL_VersaoBancoEhMenor(referencia, banco);
}
