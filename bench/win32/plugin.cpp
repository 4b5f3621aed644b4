// QZPPlugin.dll: a plug-in as the platform's DLLs built with ShareMem are,
// its module importing borlndmm.dll (the tests' stand-in), for
// bench_plugin: the DLL's version line called from this module, and
// released here through the header's helpers, which follow the same rule
// for it. Built with no tail calls, so that the DLL sees this module call.
#include "QZPravelo01.h"
#include "substituto.h"

#include <cstdint>

extern "C" {

// The import that names borlndmm.dll.
__declspec(dllexport) std::int32_t PluginFeitos()
{
    return SubstitutoFeitos();
}

// The version line and its release, `voltas` times.
__declspec(dllexport) void PluginVersoes(QZP_PFN_VersaoPravelo01 versao, std::int64_t voltas)
{
    for (std::int64_t i = 0; i < voltas; ++i) {
        QZP_Texto texto = nullptr;
        versao(&texto);
        QZP_LiberaTexto(&texto);
    }
}

// One version line into the variable, and its release.
__declspec(dllexport) void PluginVersao(QZP_PFN_VersaoPravelo01 versao, QZP_Texto *texto)
{
    versao(texto);
}

__declspec(dllexport) void PluginLibera(QZP_Texto *texto)
{
    QZP_LiberaTexto(texto);
}
}
