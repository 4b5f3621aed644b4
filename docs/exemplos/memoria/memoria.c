/* A host of QZPravelo01.dll that survives running out of memory: when
 * DLL_VersaoPravelo01 cannot allocate its result, the DLL raises a structured
 * exception, STATUS_NO_MEMORY, which no handler may resume (ABI.md,
 * "Failure"). MinGW's GCC has no __try, so a vectored handler takes the
 * exception and jumps back into the host with longjmp; the host goes on
 * without the version line, and its variable is as it was. */
#include "QZPravelo01.h"

#include <setjmp.h>
#include <stdio.h>

static jmp_buf Retomada;
static DWORD FioDaChamada;

/* The vectored handler sees every exception of the process, first: it takes
 * only STATUS_NO_MEMORY, on the thread that made the call. */
static LONG CALLBACK SemMemoria(EXCEPTION_POINTERS *excecao)
{
    if (excecao->ExceptionRecord->ExceptionCode != STATUS_NO_MEMORY ||
        GetCurrentThreadId() != FioDaChamada)
        return EXCEPTION_CONTINUE_SEARCH;
    longjmp(Retomada, 1);
}

/* The version line into *versao; 0, with *versao as it was, when memory ran
 * out. The DLL has given back what it borrowed before it raised. */
static int VersaoOuNada(QZP_Texto *versao)
{
    volatile int obtida = 0;
    void *volatile manipulador = AddVectoredExceptionHandler(1, SemMemoria);
    if (!manipulador)
        return 0;
    FioDaChamada = GetCurrentThreadId();
    if (setjmp(Retomada) == 0) {
        DLL_VersaoPravelo01(versao);
        obtida = 1;
    }
    RemoveVectoredExceptionHandler(manipulador);
    return obtida;
}

/* A text as UTF-8, then a line end. */
static void Escreve(QZP_Texto texto)
{
    char utf8[256];
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, (const wchar_t *)QZP_UnidadesTexto(texto),
                            QZP_ComprimentoTexto(texto), utf8, (int)sizeof utf8, NULL, NULL);
    fwrite(utf8, 1, (size_t)bytes, stdout);
    fputs("\n", stdout);
}

int main(void)
{
    QZP_TEXTO_CONSTANTE(referencia, L"2.0");
    QZP_TEXTO_CONSTANTE(banco, L"1.9");
    QZP_Texto versao = NULL;

    if (VersaoOuNada(&versao))
        Escreve(versao);
    else
        puts("out of memory: no version line");
    /* The comparison allocates nothing, and cannot fail. */
    printf("2.0 > 1.9: %s\n", DLL_VersaoBancoEhMenor(referencia, banco) ? "sim" : "nao");
    QZP_LiberaTexto(&versao);
    return 0;
}
