/* The checks of the tests' small C programs: each failed one printed, and
 * "N passed, M failed" at the end, which the tests' pass pattern reads. */
#ifndef QZP_TESTE_CONFERE_H
#define QZP_TESTE_CONFERE_H

#include <stdio.h>

static int Feitas, Falhas;

static void Confere(int condicao, const char *oque)
{
    ++Feitas;
    if (!condicao) {
        ++Falhas;
        printf("FAILED: %s\n", oque);
    }
}

/* The summary line, and the program's exit status: 1 when any failed. */
static int Resumo(void)
{
    printf("%d passed, %d failed\n", Feitas - Falhas, Falhas);
    return Falhas != 0;
}

#endif
