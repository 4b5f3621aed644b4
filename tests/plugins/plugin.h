/* The test entry of the tests' plug-ins (plugin_c.c, plugin_pascal.pas) and
 * what their host (hospede_plugin.c) calls it by. C99, Windows only.
 *
 *   int32_t __stdcall QZPT_Executa(const char *etapa, const QZP_Unidade *linha)
 *
 * runs the plug-in's checks once: `etapa` names the moment in what it prints
 * (its first calls, after an unload), `linha` is the version line expected,
 * zero-terminated UTF-16. It prints each failed check and its figures, each
 * line led by the plug-in's name and the moment, and returns how many checks
 * failed. Exported undecorated, as the platform's compilers export. */
#ifndef QZP_TESTE_PLUGIN_H
#define QZP_TESTE_PLUGIN_H

#include "QZPravelo01.h"

#define QZPT_ENTRADA "QZPT_Executa"

typedef int32_t(__stdcall *QZPT_PFN_Executa)(const char *etapa, const QZP_Unidade *linha);

/* Whether the text holds exactly the units of `linha`. */
static inline int QZPT_Igual(QZP_Texto texto, const QZP_Unidade *linha)
{
    int32_t i;
    const int32_t comprimento = QZP_ComprimentoTexto(texto);
    for (i = 0; i < comprimento; ++i)
        if (linha[i] == 0 || QZP_UnidadesTexto(texto)[i] != linha[i])
            return 0;
    return linha[i] == 0;
}

#endif
