/*
 * QZPravelo01.dll: what a host compiles against.
 *
 * Plain C99 and C++. The export declarations need no <windows.h>: they spell
 * out the calling convention themselves. The text helpers further down do use
 * the process heap, and so include <windows.h> on Windows; a host that makes
 * its texts another way defines QZPRAVELO01_SEM_AUXILIARES before including
 * this file.
 *
 * The binary interface (exports, text layout, ownership, the failure
 * exception) is described in docs/ABI.md.
 */
#ifndef QZPRAVELO01_H
#define QZPRAVELO01_H

#ifdef __cplusplus
#include <cstdint>
#else
#include <stdint.h>
#endif

#if defined(_WIN32)
#define QZP_CONVENCAO __stdcall
#if defined(QZPRAVELO01_CONSTRUINDO)
#define QZP_API
#else
#define QZP_API __declspec(dllimport)
#endif
#else
#define QZP_CONVENCAO
#define QZP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One UTF-16 code unit, 16 bits on every platform (wchar_t is not). */
typedef uint16_t QZP_Unidade;

/*
 * A text reference: the address of the text's first code unit, or NULL for
 * the empty text. The 8 bytes before it are a QZP_CabecalhoTexto; one zero
 * unit follows the last unit.
 */
typedef QZP_Unidade *QZP_Texto;

typedef struct QZP_CabecalhoTexto {
    int32_t Contagem;    /* references held; changed atomically */
    int32_t Comprimento; /* length in code units, without the zero unit */
} QZP_CabecalhoTexto;

/* The count of a constant text, which is never counted nor released. */
#define QZP_CONTAGEM_CONSTANTE (-1)

/* Nonzero (exactly 1) when VersaoBanco sorts strictly before VersaoReferencia,
 * comparing UTF-16 code units as unsigned numbers; 0 otherwise. Both texts
 * are borrowed for the call. */
QZP_API int32_t QZP_CONVENCAO DLL_VersaoBancoEhMenor(QZP_Texto VersaoReferencia,
                                                     QZP_Texto VersaoBanco);

/* Stores the library's version line in *Resultado, releasing the text the
 * variable held. On out-of-memory raises STATUS_NO_MEMORY, noncontinuable,
 * and leaves *Resultado as it was. */
QZP_API void QZP_CONVENCAO DLL_VersaoPravelo01(QZP_Texto *Resultado);

QZP_API void QZP_CONVENCAO DLL_InicializaPravelo01(void);
QZP_API void QZP_CONVENCAO DLL_FinalizaPravelo01(void);

#ifdef __cplusplus
}
#endif

#ifndef QZPRAVELO01_SEM_AUXILIARES

#ifdef __cplusplus
#include <cstdlib>
#include <cstring>
#define QZPI_NULO nullptr
#define QZPI_VALOR(tipo, valor) static_cast<tipo>(valor)
#define QZPI_PONTEIRO(tipo, ponteiro) static_cast<tipo>(static_cast<void *>(ponteiro))
#else
#include <stdlib.h>
#include <string.h>
#define QZPI_NULO NULL
#define QZPI_VALOR(tipo, valor) ((tipo)(valor))
#define QZPI_PONTEIRO(tipo, ponteiro) ((tipo)(void *)(ponteiro))
#endif

#if defined(_WIN32)
#include <windows.h>
#define QZPI_ALOCA(bytes) HeapAlloc(GetProcessHeap(), 0, (bytes))
#define QZPI_LIBERA(bloco) HeapFree(GetProcessHeap(), 0, (bloco))
#else
#define QZPI_ALOCA(bytes) malloc(bytes)
#define QZPI_LIBERA(bloco) free(bloco)
#endif

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#define QZPI_LE(c) (*QZPI_PONTEIRO(volatile int32_t *, c))
#define QZPI_INCREMENTA(c) _InterlockedIncrement(QZPI_PONTEIRO(long volatile *, c))
#define QZPI_DECREMENTA(c) _InterlockedDecrement(QZPI_PONTEIRO(long volatile *, c))
#else
#define QZPI_LE(c) __atomic_load_n((c), __ATOMIC_RELAXED)
#define QZPI_INCREMENTA(c) __atomic_add_fetch((c), 1, __ATOMIC_RELAXED)
#define QZPI_DECREMENTA(c) __atomic_sub_fetch((c), 1, __ATOMIC_ACQ_REL)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The header of a non-null text. */
static inline QZP_CabecalhoTexto *QZP_CabecalhoDoTexto(QZP_Texto texto)
{
    return QZPI_PONTEIRO(QZP_CabecalhoTexto *, texto) - 1;
}

/* Length in code units; 0 for NULL. */
static inline int32_t QZP_ComprimentoTexto(QZP_Texto texto)
{
    return texto ? QZP_CabecalhoDoTexto(texto)->Comprimento : 0;
}

/*
 * A new text holding one reference, copied from `comprimento` units. Returns
 * NULL for a length of 0 (the empty text) and when memory runs out.
 */
static inline QZP_Texto QZP_CriaTexto(const QZP_Unidade *unidades, int32_t comprimento)
{
    QZP_CabecalhoTexto *cabecalho;
    QZP_Texto texto;
    if (comprimento <= 0 || QZPI_VALOR(size_t, comprimento) >
                                (SIZE_MAX - sizeof(QZP_CabecalhoTexto)) / sizeof(QZP_Unidade) - 1)
        return QZPI_NULO;
    cabecalho =
        QZPI_PONTEIRO(QZP_CabecalhoTexto *,
                      QZPI_ALOCA(sizeof(QZP_CabecalhoTexto) +
                                 (QZPI_VALOR(size_t, comprimento) + 1) * sizeof(QZP_Unidade)));
    if (!cabecalho)
        return QZPI_NULO;
    cabecalho->Contagem = 1;
    cabecalho->Comprimento = comprimento;
    texto = QZPI_PONTEIRO(QZP_Texto, cabecalho + 1);
    memcpy(texto, unidades, QZPI_VALOR(size_t, comprimento) * sizeof(QZP_Unidade));
    texto[comprimento] = 0;
    return texto;
}

/* Takes one more reference on a text and returns it. */
static inline QZP_Texto QZP_ReferenciaTexto(QZP_Texto texto)
{
    if (texto && QZPI_LE(&QZP_CabecalhoDoTexto(texto)->Contagem) != QZP_CONTAGEM_CONSTANTE)
        QZPI_INCREMENTA(&QZP_CabecalhoDoTexto(texto)->Contagem);
    return texto;
}

/* Gives back the reference that *variavel holds and empties the variable;
 * the text is freed with its last reference. */
static inline void QZP_LiberaTexto(QZP_Texto *variavel)
{
    QZP_Texto texto = *variavel;
    *variavel = QZPI_NULO;
    if (texto && QZPI_LE(&QZP_CabecalhoDoTexto(texto)->Contagem) != QZP_CONTAGEM_CONSTANTE &&
        QZPI_DECREMENTA(&QZP_CabecalhoDoTexto(texto)->Contagem) == 0)
        QZPI_LIBERA(QZP_CabecalhoDoTexto(texto));
}

#ifdef __cplusplus
}
#endif

#endif /* QZPRAVELO01_SEM_AUXILIARES */

#endif /* QZPRAVELO01_H */
