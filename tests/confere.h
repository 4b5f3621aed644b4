/* The checks of the tests' small C programs: each failed one printed, and
 * "N passed, M failed" at the end, which the tests' pass pattern reads. A
 * module that prints beside its host defines QZPT_PREFIXO first, a string
 * that leads each of its lines, so that its summary is not taken for the
 * host's. */
#ifndef QZP_TESTE_CONFERE_H
#define QZP_TESTE_CONFERE_H

#include <stdio.h>

#ifndef QZPT_PREFIXO
#define QZPT_PREFIXO ""
#endif

static int Feitas, Falhas;

static void Confere(int condicao, const char *oque)
{
    ++Feitas;
    if (!condicao) {
        ++Falhas;
        printf("%sFAILED: %s\n", QZPT_PREFIXO, oque);
    }
}

/* The summary line, and the program's exit status: 1 when any failed. */
static int Resumo(void)
{
    printf("%s%d passed, %d failed\n", QZPT_PREFIXO, Feitas - Falhas, Falhas);
    return Falhas != 0;
}

#endif
