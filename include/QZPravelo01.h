/*
 * QZPravelo01.dll: what a host compiles against.
 *
 * Plain C99, and C++14 or later. The export declarations need no
 * <windows.h>: they spell out the calling convention themselves. The text
 * helpers further down make and free texts where the DLL does for the module
 * they are built into (borlndmm.dll's shared memory manager in a program, or
 * a module, that imports it, the process heap otherwise), and so include
 * <windows.h> on Windows; a host that makes its
 * texts another way (a host with no C library, say) defines
 * QZPRAVELO01_SEM_AUXILIARES before including this file.
 *
 * The binary interface (exports, text record, ownership, the failure
 * exception) is described in share/doc/QZPravelo01/ABI.md of the package.
 *
 * What the macros and helpers are built on, which the DLL shares, is in
 * QZPravelo01Interno.h, which this file includes. Names that begin with
 * QZPI_ or qzpi_, there and here, are internal: they may change at any
 * release.
 */
#ifndef QZPRAVELO01_H
#define QZPRAVELO01_H

/* In C++, C++14 or later: the constants are built by a constexpr loop. MSVC
 * keeps __cplusplus at 199711L unless told otherwise, and says its language
 * in _MSVC_LANG. QZPravelo01.hpp reads QZPI_CPLUSPLUS too, and says itself
 * what it needs. In C, C99 or later: MSVC's own C compiler defines no
 * __STDC_VERSION__ without /std:c11, and takes the header as it is. Below
 * the minimum, one #error and nothing of the rest. */
#ifdef __cplusplus
#if defined(_MSVC_LANG)
#define QZPI_CPLUSPLUS _MSVC_LANG
#else
#define QZPI_CPLUSPLUS __cplusplus
#endif
#endif

#if defined(__cplusplus) && QZPI_CPLUSPLUS < 201402L
#ifndef QZPI_PELO_HPP
#error "QZPravelo01.h needs C++14 or later (-std=c++14, /std:c++14) when compiled as C++"
#endif
#elif !defined(__cplusplus) &&                                                                     \
    (defined(__STDC_VERSION__) ? __STDC_VERSION__ < 199901L                                        \
                               : !defined(_MSC_VER) || defined(__clang__))
#error "QZPravelo01.h needs C99 or later (-std=c99) when compiled as C"
#else

/* QZPRAVELO01_VERSAO_*: the version these headers come with, in the file the
 * build writes beside this one. */
#include "QZPravelo01Versao.h"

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

/* An argument that must not be null, for the compilers that can say so at
 * the call: a warning of -Wnonnull, which -Werror=nonnull makes an error. */
#if defined(__has_attribute)
#if __has_attribute(nonnull)
#define QZPI_NAO_NULO __attribute__((nonnull))
#endif
#endif
#ifndef QZPI_NAO_NULO
#define QZPI_NAO_NULO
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
    uint32_t Preenchimento;     /* 0 */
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
 * variable held. Resultado must not be NULL: the DLL does not check. On
 * out-of-memory raises STATUS_NO_MEMORY, noncontinuable, and leaves
 * *Resultado as it was. */
QZP_API void QZP_CONVENCAO DLL_VersaoPravelo01(QZP_Texto *Resultado) QZPI_NAO_NULO;

/* Optional: they mark the host's use of the library and change no result. */
QZP_API void QZP_CONVENCAO DLL_InicializaPravelo01(void);
QZP_API void QZP_CONVENCAO DLL_FinalizaPravelo01(void);

/* The exports' types, for hosts that resolve them with GetProcAddress. The
 * non-null argument as the export has it: GCC sees it through the pointer
 * too, clang only on the export itself. */
typedef int32_t(QZP_CONVENCAO *QZP_PFN_VersaoBancoEhMenor)(QZP_Texto VersaoReferencia,
                                                           QZP_Texto VersaoBanco);
typedef void(QZP_CONVENCAO *QZP_PFN_VersaoPravelo01)(QZP_Texto *Resultado) QZPI_NAO_NULO;
typedef void(QZP_CONVENCAO *QZP_PFN_InicializaPravelo01)(void); /* NOLINT: C needs (void) */
typedef void(QZP_CONVENCAO *QZP_PFN_FinalizaPravelo01)(void);   /* NOLINT: C needs (void) */

#ifdef __cplusplus
}
#endif

/* The casts the helpers are written with, the same in C and C++. */
#ifdef __cplusplus
#define QZPI_PONTEIRO(tipo, ponteiro) static_cast<tipo>(static_cast<void *>(ponteiro))
#define QZPI_PONTEIRO_CONST(tipo, ponteiro) static_cast<tipo>(static_cast<const void *>(ponteiro))
#define QZPI_VALOR(tipo, valor) static_cast<tipo>(valor)
#else
#define QZPI_PONTEIRO(tipo, ponteiro) ((tipo)(void *)(ponteiro))
#define QZPI_PONTEIRO_CONST(tipo, ponteiro) ((tipo)(const void *)(ponteiro))
#define QZPI_VALOR(tipo, valor) ((tipo)(valor))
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
/* QZP_TEXTO_CONSTANTE(nome, u"2.0"); declares the QZP_Texto `nome`, at
 * namespace scope or in a function; on Windows L"2.0" too. */
#define QZP_TEXTO_CONSTANTE(nome, literal)                                                         \
    static constexpr auto nome##_qzp_registro = ::qzpi::Constante(literal);                        \
    static const QZP_Texto nome = nome##_qzp_registro.Texto()
#else
/* QZP_TEXTO_CONSTANTE(nome, L"2.0"); declares the QZP_Texto `nome`, at file
 * scope or in a function. A wide literal: wchar_t is 16 bits on Windows. */
#define QZP_TEXTO_CONSTANTE(nome, literal)                                                         \
    QZPI_NAO_VAZIO(nome, literal);                                                                 \
    static const struct {                                                                          \
        QZP_CabecalhoTexto cabecalho;                                                              \
        QZP_Unidade unidades[sizeof(literal) / sizeof(QZP_Unidade)];                               \
    } nome##_qzp_registro = {                                                                      \
        QZP_CABECALHO_CONSTANTE((int32_t)(sizeof(literal) / sizeof(QZP_Unidade) - 1)), literal};   \
    static const QZP_Texto nome = QZPI_TEXTO_DA_CONSTANTE(nome##_qzp_registro.unidades)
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

/*
 * `comprimento` code units as UTF-8 in `utf8`, the way snprintf writes:
 * at most `tamanho` bytes, the last of them a terminating zero, and returns
 * the bytes the whole text takes, without the zero. It fit when that is
 * less than `tamanho`; when it did not, the buffer holds the characters
 * that fit whole, so it is still UTF-8. An unpaired surrogate becomes U+FFFD.
 * With `tamanho` 0 nothing is written, and `utf8` may be NULL: the size to
 * ask for. `unidades` may be NULL when `comprimento` is 0. A count past
 * SIZE_MAX, which only a 32-bit text of over 1.4 Gi units could need,
 * answers SIZE_MAX. Needs no C library.
 */
static inline size_t QZP_UnidadesParaUtf8(char *utf8, size_t tamanho, const QZP_Unidade *unidades,
                                          size_t comprimento)
{
    /* While nothing has been left out, escritos == necessarios. */
    size_t necessarios = 0, escritos = 0, i;
    for (i = 0; i < comprimento; ++i) {
        uint32_t c = unidades[i];
        size_t bytes, k;
        if (c - 0xD800u < 0x400u && i + 1 < comprimento && unidades[i + 1] - 0xDC00u < 0x400u) {
            c = 0x10000u + ((c - 0xD800u) << 10) + (unidades[i + 1] - 0xDC00u);
            ++i;
        } else if (c - 0xD800u < 0x800u) {
            c = 0xFFFDu;
        }
        bytes = c < 0x80u ? 1 : c < 0x800u ? 2 : c < 0x10000u ? 3 : 4;
        if (escritos == necessarios && bytes < tamanho - escritos) {
            /* The continuation bytes from the last, then the lead byte. */
            static const unsigned char marca[] = {0, 0, 0xC0, 0xE0, 0xF0};
            for (k = bytes - 1; k > 0; --k, c >>= 6)
                utf8[escritos + k] = QZPI_VALOR(char, 0x80u | (c & 0x3Fu));
            utf8[escritos] = QZPI_VALOR(char, marca[bytes] | c);
            escritos += bytes;
        }
        necessarios = necessarios <= SIZE_MAX - bytes ? necessarios + bytes : SIZE_MAX;
    }
    if (tamanho > 0)
        utf8[escritos] = '\0';
    return necessarios;
}

/* A text as UTF-8, as QZP_UnidadesParaUtf8 writes it. */
static inline size_t QZP_TextoParaUtf8(char *utf8, size_t tamanho, QZP_Texto texto)
{
    return QZP_UnidadesParaUtf8(utf8, tamanho, QZP_UnidadesTexto(texto),
                                QZPI_VALOR(size_t, QZP_ComprimentoTexto(texto)));
}

#ifdef __cplusplus
}
#endif

/* The helpers need the C library. Where it is missing, one clear error, and
 * the helpers left out so that none follows from them. */
#if !defined(QZPRAVELO01_SEM_AUXILIARES) && defined(__has_include)
#if !__has_include(<string.h>)
#error                                                                                             \
    "QZPravelo01.h: <string.h> not found: a host without a C library defines QZPRAVELO01_SEM_AUXILIARES before including this file"
#define QZPRAVELO01_SEM_AUXILIARES
#endif
#endif

#ifndef QZPRAVELO01_SEM_AUXILIARES
#ifdef __cplusplus
#include <cstring>
#else
#include <string.h>
#endif

/* The longest text whose block size has a representation. */
#define QZP_COMPRIMENTO_MAXIMO                                                                     \
    ((SIZE_MAX - sizeof(QZP_CabecalhoTexto)) / sizeof(QZP_Unidade) - 1 < INT32_MAX                 \
         ? (SIZE_MAX - sizeof(QZP_CabecalhoTexto)) / sizeof(QZP_Unidade) - 1                       \
         : QZPI_VALOR(size_t, INT32_MAX))

#endif

/* The helpers make and free texts where the DLL does for the module they are
 * built into (QZPravelo01Interno.h, "Where texts live"), or with
 * QZP_ALOCA_TEXTO(bytes) and QZP_LIBERA_TEXTO(bloco) when a host defines
 * both before this file. */
#include "QZPravelo01Interno.h"

#ifndef QZPRAVELO01_SEM_AUXILIARES
#ifdef __cplusplus
extern "C" {
#endif

/* The units of a text just made by QZP_NovoTexto, to be written. */
static inline QZP_Unidade *QZP_UnidadesParaEscrever(QZP_Texto texto)
{
    return QZPI_PONTEIRO(QZP_Unidade *, texto);
}

/* Takes one more reference on a text and returns it. A constant is only
 * read, never written: it may lie in read-only storage. */
static inline QZP_Texto QZP_ReferenciaTexto(QZP_Texto texto)
{
    if (texto && QZPI_LE(&QZP_CabecalhoDoTexto(texto)->Contagem) != QZP_CONTAGEM_CONSTANTE)
        QZPI_INCREMENTA(&QZP_CabecalhoDoTexto(texto)->Contagem);
    return texto;
}

/* The helpers that allocate: the library itself applies the rule to each
 * call's caller, and leaves them out. */
#if !defined(QZPRAVELO01_CONSTRUINDO)
/*
 * A new text of `comprimento` units holding one reference, its record and
 * zero unit written, its units not: fill them through
 * QZP_UnidadesParaEscrever before anyone else sees it. Returns NULL for a
 * length of 0 (the empty text), past QZP_COMPRIMENTO_MAXIMO, and when memory
 * runs out.
 */
static inline QZP_Texto QZP_NovoTexto(size_t comprimento)
{
    const size_t bytes = QZPI_BytesDoTexto(comprimento);
    void *bloco = bytes ? QZP_ALOCA_TEXTO(bytes) : QZPI_NULO;
    return bloco ? QZPI_TextoNoBloco(bloco, comprimento) : QZPI_NULO;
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

/* Gives back the reference that *variavel holds and empties the variable;
 * the text is freed with its last reference. */
static inline void QZP_LiberaTexto(QZP_Texto *variavel)
{
    void *bloco = QZPI_SoltaTexto(variavel);
    if (bloco)
        QZP_LIBERA_TEXTO(bloco);
}
#endif

#ifdef __cplusplus
}
#endif

#endif /* QZPRAVELO01_SEM_AUXILIARES */

#endif /* C++14, C99 */
#endif /* QZPRAVELO01_H */
