/* What every C host of QZPravelo01.dll checks, however it makes its texts:
 * the header's version macros, then every export, whose results it compares
 * with what the binary interface promises. Plain C99 that needs no C
 * library. */
#ifndef VERIFICACOES_H
#define VERIFICACOES_H

#include "QZPravelo01.h"

/* What each host provides. */
QZP_Texto HospedeCriaTexto(const char *latin1); /* NULL for "" */
QZP_Texto HospedeReferenciaTexto(QZP_Texto texto);
void HospedeLiberaTexto(QZP_Texto *variavel);
void HospedeEscreve(const char *texto);

/* Returns the number of failed checks, each reported through HospedeEscreve.
 * The build gives the library's version it expects as QZP_TESTE_VERSAO. */
int VerificaExportacoes(void);

#endif
