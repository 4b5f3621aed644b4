/* A host of QZPravelo01.dll in plain C99, built with MinGW and linked through
 * libQZPravelo01.dll.a: its texts are made and released with the header's
 * helpers. */
#include "QZPravelo01.h"
#include "auxiliares.h"
#include "verificacoes.h"

#include <stdio.h>

void HospedeEscreve(const char *texto)
{
    fputs(texto, stdout);
}

int main(void)
{
    return VerificaExportacoes() == 0 ? 0 : 1;
}
