/*
 * QZPravelo01.dll: what a host compiles against.
 *
 * Plain C99 and C++. The export declarations need no <windows.h>: they spell
 * out the calling convention themselves. The text helpers further down do use
 * the process heap, and so include <windows.h> on Windows; a host that makes
 * its texts another way (a host with no C library, say) defines
 * QZPRAVELO01_SEM_AUXILIARES before including this file.
 *
 * The binary interface (exports, text record, ownership, the failure
 * exception) is described in share/doc/QZPravelo01/ABI.md of the package.
 */
#ifndef QZPRAVELO01_H
#define QZPRAVELO01_H

#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#else
#include <stddef.h>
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
 * the empty text. The record QZP_CabecalhoTexto lies just before that unit;
 * one zero unit follows the last unit.
 *
 * A type of its own, which no character pointer converts to: a bare L"..."
 * or u"..." has no record in front of it, and the DLL would write a count
 * into it. Read a text's units through QZP_UnidadesTexto; make a constant
 * text with QZP_TEXTO_CONSTANTE.
 */
typedef struct QZP_RegistroDeTexto *QZP_Texto;

/*
 * The record before a text's first unit: 12 bytes on 32-bit Windows, 16 on
 * 64-bit, where four zero bytes come first. Count and length are at the same
 * offsets (reference - 8 and reference - 4) on both.
 */
typedef struct QZP_CabecalhoTexto {
#if UINTPTR_MAX > 0xFFFFFFFFu
    uint32_t Preenchimento; /* 0 */
#endif
    uint16_t PaginaDeCodigo;    /* QZP_PAGINA_DE_CODIGO: UTF-16 */
    uint16_t TamanhoDoElemento; /* QZP_TAMANHO_DO_ELEMENTO: bytes a unit */
    int32_t Contagem;           /* references held; changed atomically */
    int32_t Comprimento;        /* length in code units, without the zero unit */
} QZP_CabecalhoTexto;

#define QZP_PAGINA_DE_CODIGO 1200
#define QZP_TAMANHO_DO_ELEMENTO 2
/* The count of a constant text, which is never counted nor released. */
#define QZP_CONTAGEM_CONSTANTE (-1)

/* Nonzero (exactly 1) when VersaoBanco sorts strictly before VersaoReferencia,
 * comparing UTF-16 code units as unsigned numbers; 0 otherwise. Both texts
 * are borrowed for the call: their counts rise during it and are back when
 * it returns. */
QZP_API int32_t QZP_CONVENCAO DLL_VersaoBancoEhMenor(QZP_Texto VersaoReferencia,
                                                     QZP_Texto VersaoBanco);

/* Stores the library's version line in *Resultado, releasing the text the
 * variable held. Resultado must not be NULL. On out-of-memory raises
 * STATUS_NO_MEMORY, noncontinuable, and leaves *Resultado as it was. */
QZP_API void QZP_CONVENCAO DLL_VersaoPravelo01(QZP_Texto *Resultado);

/* Optional: they mark the host's use of the library and change no result. */
QZP_API void QZP_CONVENCAO DLL_InicializaPravelo01(void);
QZP_API void QZP_CONVENCAO DLL_FinalizaPravelo01(void);

/* The exports' types, for hosts that resolve them with GetProcAddress. */
typedef int32_t(QZP_CONVENCAO *QZP_PFN_VersaoBancoEhMenor)(QZP_Texto VersaoReferencia,
                                                           QZP_Texto VersaoBanco);
typedef void(QZP_CONVENCAO *QZP_PFN_VersaoPravelo01)(QZP_Texto *Resultado);
typedef void(QZP_CONVENCAO *QZP_PFN_InicializaPravelo01)(void); /* NOLINT: C needs (void) */
typedef void(QZP_CONVENCAO *QZP_PFN_FinalizaPravelo01)(void);   /* NOLINT: C needs (void) */

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#define QZPI_PONTEIRO(tipo, ponteiro) static_cast<tipo>(static_cast<void *>(ponteiro))
#define QZPI_PONTEIRO_CONST(tipo, ponteiro) static_cast<tipo>(static_cast<const void *>(ponteiro))
#else
#define QZPI_PONTEIRO(tipo, ponteiro) ((tipo)(void *)(ponteiro))
#define QZPI_PONTEIRO_CONST(tipo, ponteiro) ((tipo)(const void *)(ponteiro))
#endif

/* The record of a constant of `comprimento` units, as an initializer. */
#if UINTPTR_MAX > 0xFFFFFFFFu
#define QZP_CABECALHO_CONSTANTE(comprimento)                                                       \
    {                                                                                              \
        0, QZP_PAGINA_DE_CODIGO, QZP_TAMANHO_DO_ELEMENTO, QZP_CONTAGEM_CONSTANTE, (comprimento)    \
    }
#else
#define QZP_CABECALHO_CONSTANTE(comprimento)                                                       \
    {                                                                                              \
        QZP_PAGINA_DE_CODIGO, QZP_TAMANHO_DO_ELEMENTO, QZP_CONTAGEM_CONSTANTE, (comprimento)       \
    }
#endif

#ifdef __cplusplus
/* A constant text of the program's own, never counted nor released; it may
 * lie in read-only storage. */
namespace qzpi {
template <std::size_t N> struct TextoConstante {
    QZP_CabecalhoTexto cabecalho;
    QZP_Unidade unidades[N];

    [[nodiscard]] QZP_Texto Texto() const noexcept
    {
        return QZPI_PONTEIRO(QZP_Texto, const_cast<QZP_Unidade *>(unidades));
    }
};

template <std::size_t N> constexpr TextoConstante<N> Constante(const char16_t (&literal)[N])
{
    static_assert(N > 1, "the empty text is the null reference");
    TextoConstante<N> texto{QZP_CABECALHO_CONSTANTE(static_cast<int32_t>(N - 1)), {}};
    for (std::size_t i = 0; i < N; ++i)
        texto.unidades[i] = literal[i];
    return texto;
}
} /* namespace qzpi */

/* QZP_TEXTO_CONSTANTE(nome, u"2.0"); declares the QZP_Texto `nome`. */
#define QZP_TEXTO_CONSTANTE(nome, literal)                                                         \
    static constexpr auto nome##_qzp_registro = ::qzpi::Constante(literal);                        \
    static const QZP_Texto nome = nome##_qzp_registro.Texto()
#else
/* QZP_TEXTO_CONSTANTE(nome, L"2.0"); declares the QZP_Texto `nome`, at file
 * scope or in a function. A wide literal: wchar_t is 16 bits on Windows. */
#define QZP_TEXTO_CONSTANTE(nome, literal)                                                         \
    static const struct {                                                                          \
        QZP_CabecalhoTexto cabecalho;                                                              \
        QZP_Unidade unidades[sizeof(literal) / sizeof(QZP_Unidade)];                               \
    } nome##_qzp_registro = {                                                                      \
        QZP_CABECALHO_CONSTANTE((int32_t)(sizeof(literal) / sizeof(QZP_Unidade) - 1)), literal};   \
    static const QZP_Texto nome = QZPI_PONTEIRO(QZP_Texto, nome##_qzp_registro.unidades)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The record of a non-null text. */
static inline QZP_CabecalhoTexto *QZP_CabecalhoDoTexto(QZP_Texto texto)
{
    return QZPI_PONTEIRO(QZP_CabecalhoTexto *, texto) - 1;
}

/* Length in code units; 0 for NULL. */
static inline int32_t QZP_ComprimentoTexto(QZP_Texto texto)
{
    return texto ? QZP_CabecalhoDoTexto(texto)->Comprimento : 0;
}

/* The text's code units, QZP_ComprimentoTexto of them and a zero unit; NULL
 * for the empty text. */
static inline const QZP_Unidade *QZP_UnidadesTexto(QZP_Texto texto)
{
    return QZPI_PONTEIRO_CONST(const QZP_Unidade *, texto);
}

#ifdef __cplusplus
}
#endif

#ifndef QZPRAVELO01_SEM_AUXILIARES

#ifdef __cplusplus
#include <cstring>
#define QZPI_NULO nullptr
#define QZPI_VALOR(tipo, valor) static_cast<tipo>(valor)
#else
#include <string.h>
#define QZPI_NULO NULL
#define QZPI_VALOR(tipo, valor) ((tipo)(valor))
#endif

/* Where texts live. QZP_ALOCA_TEXTO and QZP_LIBERA_TEXTO may be defined
 * before this file to put another allocator in their place; on Windows the
 * process heap, which every module of the process shares. */
#if !defined(QZP_ALOCA_TEXTO)
#if defined(_WIN32)
#include <windows.h>
#define QZP_ALOCA_TEXTO(bytes) HeapAlloc(GetProcessHeap(), 0, (bytes))
#define QZP_LIBERA_TEXTO(bloco) HeapFree(GetProcessHeap(), 0, (bloco))
#else
#ifdef __cplusplus
#include <cstdlib>
#else
#include <stdlib.h>
#endif
#define QZP_ALOCA_TEXTO(bytes) malloc(bytes)
#define QZP_LIBERA_TEXTO(bloco) free(bloco)
#endif
#endif

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#define QZPI_LE(c) (*QZPI_PONTEIRO(volatile int32_t *, c))
#define QZPI_INCREMENTA(c) _InterlockedIncrement(QZPI_PONTEIRO(long volatile *, c))
#define QZPI_DECREMENTA(c) _InterlockedDecrement(QZPI_PONTEIRO(long volatile *, c))
#else
#define QZPI_LE(c) __atomic_load_n((c), __ATOMIC_RELAXED)
#define QZPI_INCREMENTA(c) __atomic_add_fetch((c), 1, __ATOMIC_RELAXED)
/* acq_rel: the thread that frees the block sees every other holder's last
 * use of it. */
#define QZPI_DECREMENTA(c) __atomic_sub_fetch((c), 1, __ATOMIC_ACQ_REL)
#endif

/* The longest text whose block size has a representation. */
#define QZP_COMPRIMENTO_MAXIMO                                                                     \
    ((SIZE_MAX - sizeof(QZP_CabecalhoTexto)) / sizeof(QZP_Unidade) - 1 < INT32_MAX                 \
         ? (SIZE_MAX - sizeof(QZP_CabecalhoTexto)) / sizeof(QZP_Unidade) - 1                       \
         : QZPI_VALOR(size_t, INT32_MAX))

#ifdef __cplusplus
extern "C" {
#endif

/*
 * A new text of `comprimento` units holding one reference, its record and
 * zero unit written, its units not: fill them through
 * QZP_UnidadesParaEscrever before anyone else sees it. Returns NULL for a
 * length of 0 (the empty text), past QZP_COMPRIMENTO_MAXIMO, and when memory
 * runs out.
 */
static inline QZP_Texto QZP_NovoTexto(size_t comprimento)
{
    QZP_CabecalhoTexto *cabecalho;
    QZP_Unidade *unidades;
    if (comprimento == 0 || comprimento > QZP_COMPRIMENTO_MAXIMO)
        return QZPI_NULO;
    cabecalho = QZPI_PONTEIRO(
        QZP_CabecalhoTexto *,
        QZP_ALOCA_TEXTO(sizeof(QZP_CabecalhoTexto) + (comprimento + 1) * sizeof(QZP_Unidade)));
    if (!cabecalho)
        return QZPI_NULO;
#if UINTPTR_MAX > 0xFFFFFFFFu
    cabecalho->Preenchimento = 0;
#endif
    cabecalho->PaginaDeCodigo = QZP_PAGINA_DE_CODIGO;
    cabecalho->TamanhoDoElemento = QZP_TAMANHO_DO_ELEMENTO;
    cabecalho->Contagem = 1;
    cabecalho->Comprimento = QZPI_VALOR(int32_t, comprimento);
    unidades = QZPI_PONTEIRO(QZP_Unidade *, cabecalho + 1);
    unidades[comprimento] = 0;
    return QZPI_PONTEIRO(QZP_Texto, unidades);
}

/* The units of a text just made by QZP_NovoTexto, to be written. */
static inline QZP_Unidade *QZP_UnidadesParaEscrever(QZP_Texto texto)
{
    return QZPI_PONTEIRO(QZP_Unidade *, texto);
}

/*
 * A new text holding one reference, copied from `comprimento` units. Returns
 * NULL for a length of 0 (the empty text) and when memory runs out.
 */
static inline QZP_Texto QZP_CriaTexto(const QZP_Unidade *unidades, int32_t comprimento)
{
    QZP_Texto texto;
    if (comprimento <= 0)
        return QZPI_NULO;
    texto = QZP_NovoTexto(QZPI_VALOR(size_t, comprimento));
    if (texto)
        memcpy(QZP_UnidadesParaEscrever(texto), unidades,
               QZPI_VALOR(size_t, comprimento) * sizeof(QZP_Unidade));
    return texto;
}

/* Takes one more reference on a text and returns it. A constant is only
 * read, never written: it may lie in read-only storage. */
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
        QZP_LIBERA_TEXTO(QZP_CabecalhoDoTexto(texto));
}

#ifdef __cplusplus
}
#endif

#endif /* QZPRAVELO01_SEM_AUXILIARES */

#endif /* QZPRAVELO01_H */
