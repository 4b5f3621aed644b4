/* A host of QZPravelo01.dll in plain C99, built with MinGW and linked through
 * libQZPravelo01.dll.a: its texts are made and released with the header's
 * helpers. */
#include "QZPravelo01.h"
#include "verificacoes.h"

#include <stdio.h>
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

void HospedeEscreve(const char *texto)
{
    fputs(texto, stdout);
}

int main(void)
{
    return VerificaExportacoes() == 0 ? 0 : 1;
}
