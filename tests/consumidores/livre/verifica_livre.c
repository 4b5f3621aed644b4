/* The freestanding example's texts under the checks of every C host: its
 * source as shipped, with this file's entry in place of its own. */
#define Entrada EntradaDoExemplo
#include "hospede_livre.c"
#undef Entrada

#include "verificacoes.h"

QZP_Texto HospedeCriaTexto(const char *latin1)
{
    return CriaTexto(latin1);
}

QZP_Texto HospedeReferenciaTexto(QZP_Texto texto)
{
    return ReferenciaTexto(texto);
}

void HospedeLiberaTexto(QZP_Texto *variavel)
{
    LiberaTexto(variavel);
}

void HospedeEscreve(const char *texto)
{
    Escreve(texto);
}

void __stdcall Entrada(void)
{
    ExitProcess(VerificaExportacoes() == 0 ? 0 : 1);
}
