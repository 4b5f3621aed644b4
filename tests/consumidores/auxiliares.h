/* The texts of verificacoes.h, made and released through the header's
 * helpers, for the C hosts that have them: hospede_c.c, and the C plug-in of
 * tests/plugins. It defines the functions: one file of each program or
 * module includes it. */
#ifndef AUXILIARES_H
#define AUXILIARES_H

#include "QZPravelo01.h"
#include "verificacoes.h"

#include <string.h>

QZP_Texto HospedeCriaTexto(const char *latin1)
{
    QZP_Unidade unidades[64];
    size_t i;
    const size_t comprimento = strlen(latin1);
    if (comprimento > sizeof unidades / sizeof unidades[0])
        return NULL;
    for (i = 0; i < comprimento; ++i)
        unidades[i] = (unsigned char)latin1[i];
    return QZP_CriaTexto(unidades, (int32_t)comprimento);
}

QZP_Texto HospedeReferenciaTexto(QZP_Texto texto)
{
    return QZP_ReferenciaTexto(texto);
}

void HospedeLiberaTexto(QZP_Texto *variavel)
{
    QZP_LiberaTexto(variavel);
}

#endif
