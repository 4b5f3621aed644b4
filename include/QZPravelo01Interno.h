/*
 * QZPravelo01.h's internals: what its macros and helpers are built on, and
 * the DLL with them. Internal: its names (QZPI_, qzpi_) may change at any
 * release, and hosts never include this file themselves.
 *
 * - the constants' records, behind QZP_TEXTO_CONSTANTE;
 * - the reader of a loaded PE image, and the check that memory is readable;
 * - where texts live: borlndmm.dll's binding, the rule, the process heap's
 *   entries, and the helpers' choice for the module they are built into;
 * - the counting rules that the helpers and the DLL share.
 *
 * It builds on the record and the reading helpers: QZPravelo01.h includes
 * it after them. Reached first, it includes QZPravelo01.h, which brings it
 * in at that place.
 */
#ifndef QZPRAVELO01_H
#include "QZPravelo01.h"
#elif !defined(QZPRAVELO01INTERNO_H)
#define QZPRAVELO01INTERNO_H

/* A constant of an empty literal would be a non-null text of length 0, which
 * is no text. */
#define QZPI_MENSAGEM_VAZIO                                                                        \
    "QZP_TEXTO_CONSTANTE: no constant of an empty literal, the empty text is NULL"

#ifdef __cplusplus
/* A constant text of the program's own, never counted nor released; it may
 * lie in read-only storage. */
namespace qzpi {
template <std::size_t N> struct TextoConstante {
    QZP_CabecalhoTexto cabecalho;
    QZP_Unidade unidades[N];

    QZP_Texto Texto() const noexcept /* NOLINT(modernize-use-nodiscard): C++14 has none */
    {
        return QZPI_PONTEIRO(QZP_Texto, const_cast<QZP_Unidade *>(unidades));
    }
};

template <typename Caractere, std::size_t N>
constexpr TextoConstante<N> ConstanteDe(const Caractere (&literal)[N])
{
    static_assert(N > 1, QZPI_MENSAGEM_VAZIO);
    TextoConstante<N> texto{QZP_CABECALHO_CONSTANTE(static_cast<int32_t>(N - 1)), {}};
    for (std::size_t i = 0; i < N; ++i)
        texto.unidades[i] = static_cast<QZP_Unidade>(literal[i]);
    return texto;
}

template <std::size_t N> constexpr TextoConstante<N> Constante(const char16_t (&literal)[N])
{
    return ConstanteDe(literal);
}

#if defined(_WIN32)
/* On Windows wchar_t is a UTF-16 code unit: L"..." as in C. */
template <std::size_t N> constexpr TextoConstante<N> Constante(const wchar_t (&literal)[N])
{
    return ConstanteDe(literal);
}
#endif
} /* namespace qzpi */
#else
/* The empty literal refused; C99 has no _Static_assert, which GCC and clang
 * take in it all the same. A negative-size array elsewhere. */
#if defined(__GNUC__) || defined(__clang__)
#define QZPI_NAO_VAZIO(nome, literal)                                                              \
    __extension__ _Static_assert(sizeof(literal) > sizeof(QZP_Unidade), QZPI_MENSAGEM_VAZIO)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define QZPI_NAO_VAZIO(nome, literal)                                                              \
    _Static_assert(sizeof(literal) > sizeof(QZP_Unidade), QZPI_MENSAGEM_VAZIO)
#else
#define QZPI_NAO_VAZIO(nome, literal)                                                              \
    typedef char nome##_qzp_literal_vazio[sizeof(literal) > sizeof(QZP_Unidade) ? 1 : -1]
#endif

/* The constant's units as a text. The record stays const, and no cast
 * drops the qualifier where -Wcast-qual looks: GCC and clang fold the
 * integer's round trip into an address constant. */
#if defined(__GNUC__) || defined(__clang__)
#define QZPI_TEXTO_DA_CONSTANTE(unidades) ((QZP_Texto)(uintptr_t)(const void *)(unidades))
#else
#define QZPI_TEXTO_DA_CONSTANTE(unidades) QZPI_PONTEIRO(QZP_Texto, unidades)
#endif
#endif

#ifndef QZPRAVELO01_SEM_AUXILIARES

#ifdef __cplusplus
#define QZPI_NULO nullptr
#define QZPI_ENDERECO(ponteiro) reinterpret_cast<uintptr_t>(ponteiro)
#else
#define QZPI_NULO NULL
#define QZPI_ENDERECO(ponteiro) ((uintptr_t)(ponteiro))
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

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The reader of a loaded PE image, by which the rule of "Where texts live"
 * below is decided. The image is read as the loader mapped it: every address
 * is taken from the image's base and must lie within its SizeOfImage, and
 * every range is passed to `legivel` (with `contexto`) before it is read,
 * which answers nonzero when those bytes can be read. A malformed, packed or
 * partly unreadable image answers 0; none faults.
 */
typedef int (*QZPI_PFN_Legivel)(const void *inicio, size_t bytes, void *contexto);

static inline uint32_t QZPI_Le16(const unsigned char *p)
{
    return QZPI_VALOR(uint32_t, p[0]) | QZPI_VALOR(uint32_t, p[1]) << 8;
}

static inline uint32_t QZPI_Le32(const unsigned char *p)
{
    return QZPI_Le16(p) | QZPI_Le16(p + 2) << 16;
}

/* An image whose headers were found sound. */
typedef struct QZPI_Imagem {
    const unsigned char *Base;
    uint32_t Tamanho;    /* SizeOfImage, or less where the address space ends */
    uint32_t Diretorios; /* where the data directories begin: exports, imports, ... */
    uint32_t Entrada;    /* bytes of an import address table's entry: 4 in PE32, 8 in PE32+ */
    QZPI_PFN_Legivel Legivel;
    void *Contexto;
} QZPI_Imagem;

/* Whether `bytes` at `rva` lie within the image and can be read. */
static inline int QZPI_Alcanca(const QZPI_Imagem *imagem, uint32_t rva, uint32_t bytes)
{
    return rva <= imagem->Tamanho && bytes <= imagem->Tamanho - rva &&
           imagem->Legivel(imagem->Base + rva, bytes, imagem->Contexto);
}

/* Reads the headers of the image at `base`: 1 when they are sound and hold
 * the export and import directories. */
static inline int QZPI_AbreImagem(QZPI_Imagem *imagem, const void *base, QZPI_PFN_Legivel legivel,
                                  void *contexto)
{
    /* Nothing is read past the end of the address space, whatever the
     * headers claim. */
    const uintptr_t alcance = UINTPTR_MAX - QZPI_ENDERECO(base);
    uint32_t nt, opcional, bytesOpcional;
    imagem->Base = QZPI_PONTEIRO_CONST(const unsigned char *, base); /* NOLINT: C */
    imagem->Tamanho = alcance < UINT32_MAX ? QZPI_VALOR(uint32_t, alcance) : UINT32_MAX;
    imagem->Legivel = legivel;
    imagem->Contexto = contexto;
    if (!QZPI_Alcanca(imagem, 0, 64) || imagem->Base[0] != 'M' || imagem->Base[1] != 'Z')
        return 0;
    /* The signature, the file header, and the optional header up to its
     * SizeOfImage. */
    nt = QZPI_Le32(imagem->Base + 0x3C);
    opcional = nt + 24;
    if (!QZPI_Alcanca(imagem, nt, 24 + 60) || QZPI_Le32(imagem->Base + nt) != 0x00004550u)
        return 0;
    if (QZPI_Le32(imagem->Base + opcional + 56) < imagem->Tamanho)
        imagem->Tamanho = QZPI_Le32(imagem->Base + opcional + 56);
    switch (QZPI_Le16(imagem->Base + opcional)) {
    case 0x10B: /* PE32 */
        bytesOpcional = 96;
        imagem->Entrada = 4;
        break;
    case 0x20B: /* PE32+ */
        bytesOpcional = 112;
        imagem->Entrada = 8;
        break;
    default:
        return 0;
    }
    /* The count of data directories sits just before them; the first two
     * are the export and the import directory. */
    if (QZPI_Le16(imagem->Base + nt + 20) < bytesOpcional + 16 ||
        !QZPI_Alcanca(imagem, opcional, bytesOpcional + 16) ||
        QZPI_Le32(imagem->Base + opcional + bytesOpcional - 4) < 2)
        return 0;
    imagem->Diretorios = opcional + bytesOpcional;
    return 1;
}

/* Whether the name at `rva` is `nome`, its `comprimento` bytes counting its
 * zero; with `semCaixa`, without regard to ASCII case. A name that cannot
 * be read is no match. */
static inline int QZPI_MesmoNome(const QZPI_Imagem *imagem, uint32_t rva, const char *nome,
                                 uint32_t comprimento, int semCaixa)
{
    uint32_t i;
    if (!QZPI_Alcanca(imagem, rva, comprimento))
        return 0;
    for (i = 0; i < comprimento; ++i) {
        unsigned a = imagem->Base[rva + i];
        unsigned b = QZPI_VALOR(unsigned char, nome[i]);
        if (semCaixa && a - 'A' < 26u)
            a += 'a' - 'A';
        if (semCaixa && b - 'A' < 26u)
            b += 'a' - 'A';
        if (a != b)
            return 0;
    }
    return 1;
}

static inline uint32_t QZPI_ComprimentoDoNome(const char *nome)
{
    uint32_t comprimento = 1;
    while (nome[comprimento - 1] != '\0')
        ++comprimento;
    return comprimento;
}

/*
 * Where the image at `imagem` is bound to the module `nome`: the address of
 * the import address table of the first descriptor of its ordinary import
 * directory that names that module, compared without regard to ASCII case,
 * when the table's first entry can be read; 0 otherwise. A delay-loaded
 * import does not count.
 */
static inline uint32_t QZPI_ImportacaoDe(const void *imagem, const char *nome,
                                         QZPI_PFN_Legivel legivel, void *contexto)
{
    const uint32_t comprimento = QZPI_ComprimentoDoNome(nome);
    QZPI_Imagem lida;
    uint32_t descritor;
    if (!QZPI_AbreImagem(&lida, imagem, legivel, contexto))
        return 0;
    descritor = QZPI_Le32(lida.Base + lida.Diretorios + 8);
    if (descritor == 0)
        return 0;
    /* The loader stops at the first descriptor without a name or an import
     * address table. */
    for (;; descritor += 20) {
        uint32_t nomeDoModulo, tabela;
        if (!QZPI_Alcanca(&lida, descritor, 20))
            return 0;
        nomeDoModulo = QZPI_Le32(lida.Base + descritor + 12);
        tabela = QZPI_Le32(lida.Base + descritor + 16);
        if (nomeDoModulo == 0 || tabela == 0)
            return 0;
        if (QZPI_MesmoNome(&lida, nomeDoModulo, nome, comprimento, 1))
            return QZPI_Alcanca(&lida, tabela, lida.Entrada) ? tabela : 0;
    }
}

/*
 * Where the image at `imagem` exports `nome`, spelt exactly so: the address
 * of its code within the image; 0 when it exports no such name, or exports
 * it as a forwarder to another module.
 */
static inline uint32_t QZPI_ExportacaoDe(const void *imagem, const char *nome,
                                         QZPI_PFN_Legivel legivel, void *contexto)
{
    const uint32_t comprimento = QZPI_ComprimentoDoNome(nome);
    QZPI_Imagem lida;
    uint32_t diretorio, bytesDiretorio, funcoes, nomes, ordinais, quantas, quantos, i;
    if (!QZPI_AbreImagem(&lida, imagem, legivel, contexto))
        return 0;
    diretorio = QZPI_Le32(lida.Base + lida.Diretorios);
    bytesDiretorio = QZPI_Le32(lida.Base + lida.Diretorios + 4);
    if (diretorio == 0 || !QZPI_Alcanca(&lida, diretorio, 40))
        return 0;
    quantas = QZPI_Le32(lida.Base + diretorio + 20);
    quantos = QZPI_Le32(lida.Base + diretorio + 24);
    funcoes = QZPI_Le32(lida.Base + diretorio + 28);
    nomes = QZPI_Le32(lida.Base + diretorio + 32);
    ordinais = QZPI_Le32(lida.Base + diretorio + 36);
    if (quantos > lida.Tamanho / 4 || !QZPI_Alcanca(&lida, nomes, 4 * quantos) ||
        !QZPI_Alcanca(&lida, ordinais, 2 * quantos))
        return 0;
    for (i = 0; i < quantos; ++i) {
        if (QZPI_MesmoNome(&lida, QZPI_Le32(lida.Base + (nomes + 4 * i)), nome, comprimento, 0)) {
            const uint32_t ordinal = QZPI_Le16(lida.Base + (ordinais + 2 * i));
            uint32_t rva;
            if (ordinal >= quantas || !QZPI_Alcanca(&lida, funcoes, 4 * (ordinal + 1)))
                return 0;
            rva = QZPI_Le32(lida.Base + (funcoes + 4 * ordinal));
            /* An address within the export directory is a forwarder's name. */
            return rva != 0 && rva < lida.Tamanho && rva - diretorio >= bytesDiretorio ? rva : 0;
        }
    }
    return 0;
}

/* The image's SizeOfImage, as far as the address space goes; 0 when its
 * headers are not sound. */
static inline uint32_t QZPI_TamanhoDaImagem(const void *imagem, QZPI_PFN_Legivel legivel,
                                            void *contexto)
{
    QZPI_Imagem lida;
    return QZPI_AbreImagem(&lida, imagem, legivel, contexto) ? lida.Tamanho : 0;
}

#ifdef __cplusplus
}
#endif

/*
 * Where texts live. QZP_ALOCA_TEXTO and QZP_LIBERA_TEXTO may be defined
 * before QZPravelo01.h to put another allocator in their place. Otherwise,
 * on Windows, the rule the DLL follows: texts are blocks of borlndmm.dll,
 * the shared memory manager of programs built with ShareMem, when the
 * program (the process's main module) imports it, or else when the module
 * that makes or frees the text does: the module that called the DLL's
 * export, or the module QZPravelo01.h's helpers are built into. "Imports" is the module's
 * ordinary import directory naming borlndmm.dll, bound to a borlndmm.dll
 * that exports its SysGetMem and SysFreeMem. Elsewhere texts are blocks of
 * the process heap. Either way, every module that follows the rule
 * releases them.
 */
#if defined(_WIN32) && (!defined(QZP_ALOCA_TEXTO) || defined(QZPRAVELO01_CONSTRUINDO))
#include <windows.h>

/* borlndmm.dll's two entries, as ShareMem calls them: on 32-bit x86 in the
 * register convention, the argument in EAX (GCC's and clang's regparm(3),
 * not their fastcall, which passes it in ECX), on x86-64 in the one
 * convention of 64-bit Windows. 32-bit MSVC has no register convention: its
 * helpers keep to the process heap. */
#if defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
#define QZPI_REGISTRO __attribute__((regparm(3)))
#define QZPI_COM_BORLNDMM 1
#elif defined(__x86_64__) || (defined(_M_X64) && !defined(_M_ARM64EC))
#define QZPI_REGISTRO
#define QZPI_COM_BORLNDMM 1
#else
#define QZPI_COM_BORLNDMM 0
#endif

#if QZPI_COM_BORLNDMM
#ifdef __cplusplus
extern "C" {
#endif

/* A pointer made one of another kind, between object and function. */
#ifdef __cplusplus
#define QZPI_EM(tipo, ponteiro) reinterpret_cast<tipo>(ponteiro)
#else
#define QZPI_EM(tipo, ponteiro) ((tipo)(uintptr_t)(ponteiro))
#endif

/* SysGetMem answers NULL when memory runs out; SysFreeMem answers 0 when
 * the block was freed. */
typedef void *(QZPI_REGISTRO *QZPI_PFN_Obtem)(intptr_t bytes);
typedef int32_t(QZPI_REGISTRO *QZPI_PFN_Libera)(void *bloco);
typedef struct QZPI_Alocador {
    QZPI_PFN_Obtem Obtem;
    QZPI_PFN_Libera Libera;
} QZPI_Alocador;

/* A block from `obtem`: a size past what SysGetMem's signed size can say is
 * out of memory, and never asked for. */
static inline void *QZPI_ObtemBloco(QZPI_PFN_Obtem obtem, size_t bytes)
{
    return bytes <= QZPI_VALOR(size_t, INTPTR_MAX) ? obtem(QZPI_VALOR(intptr_t, bytes)) : QZPI_NULO;
}

static inline void *QZPI_REGISTRO QZPI_ObtemDoHeap(intptr_t bytes)
{
    return HeapAlloc(GetProcessHeap(), 0, QZPI_VALOR(SIZE_T, bytes));
}

static inline int32_t QZPI_REGISTRO QZPI_LiberaNoHeap(void *bloco)
{
    return HeapFree(GetProcessHeap(), 0, bloco) ? 0 : 1;
}

/* The last region QZPI_LegivelNoProcesso found readable, so that one image's
 * many small reads ask VirtualQuery once a region. */
typedef struct QZPI_RegiaoLegivel {
    uintptr_t Inicio, Fim;
} QZPI_RegiaoLegivel;

/* Readable: committed, and neither a guard page nor without access.
 * `contexto`, when not NULL, is a QZPI_RegiaoLegivel, zeroed before an
 * image's first read. */
static inline int QZPI_LegivelNoProcesso(const void *inicio, size_t bytes, void *contexto)
{
    QZPI_RegiaoLegivel *conhecida = QZPI_PONTEIRO(QZPI_RegiaoLegivel *, contexto); /* NOLINT: C */
    const unsigned char *p = QZPI_PONTEIRO_CONST(const unsigned char *, inicio);   /* NOLINT: C */
    const uintptr_t fim = QZPI_ENDERECO(inicio) + bytes;
    if (conhecida && QZPI_ENDERECO(p) >= conhecida->Inicio && fim <= conhecida->Fim)
        return 1;
    while (QZPI_ENDERECO(p) < fim) {
        MEMORY_BASIC_INFORMATION regiao;
        if (VirtualQuery(p, &regiao, sizeof regiao) == 0 || regiao.State != MEM_COMMIT ||
            (regiao.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0 ||
            (regiao.Protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                               PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) == 0)
            return 0;
        p = QZPI_PONTEIRO_CONST(const unsigned char *, regiao.BaseAddress) + regiao.RegionSize;
        if (conhecida) {
            conhecida->Inicio = QZPI_ENDERECO(regiao.BaseAddress);
            conhecida->Fim = QZPI_ENDERECO(p);
        }
    }
    return 1;
}

/*
 * The allocator of the borlndmm.dll that the loaded module at `modulo` is
 * bound to, when its ordinary import directory names borlndmm.dll: the image
 * that the first entry of that import's address table points into, the
 * loader's own binding (two borlndmm.dll may be loaded from two folders),
 * provided it exports both entries. Its first and last address in `faixa`,
 * when not NULL. 1 when found; 0, and nothing written, otherwise. Only
 * reads memory: nothing is called in borlndmm.dll, and no lock is taken.
 */
static inline int QZPI_BorlndmmDoModulo(const void *modulo, QZPI_Alocador *alocador,
                                        uintptr_t faixa[2])
{
    QZPI_RegiaoLegivel regiao = {0, 0};
    const uint32_t tabela =
        QZPI_ImportacaoDe(modulo, "borlndmm.dll", QZPI_LegivelNoProcesso, &regiao);
    const unsigned char *base = QZPI_PONTEIRO_CONST(const unsigned char *, modulo); /* NOLINT: C */
    unsigned char *borlndmm;
    MEMORY_BASIC_INFORMATION vinculo;
    uint32_t obtem, libera, tamanho;
    if (tabela == 0 ||
        VirtualQuery(*QZPI_PONTEIRO_CONST(void *const *, base + tabela), &vinculo,
                     sizeof vinculo) == 0 ||
        vinculo.Type != MEM_IMAGE)
        return 0;
    borlndmm = QZPI_PONTEIRO(unsigned char *, vinculo.AllocationBase);
    regiao.Inicio = regiao.Fim = 0;
    obtem = QZPI_ExportacaoDe(vinculo.AllocationBase, "@Borlndmm@SysGetMem$qqri",
                              QZPI_LegivelNoProcesso, &regiao);
    libera = QZPI_ExportacaoDe(vinculo.AllocationBase, "@Borlndmm@SysFreeMem$qqrpv",
                               QZPI_LegivelNoProcesso, &regiao);
    tamanho = QZPI_TamanhoDaImagem(vinculo.AllocationBase, QZPI_LegivelNoProcesso, &regiao);
    if (obtem == 0 || libera == 0)
        return 0;
    alocador->Obtem = QZPI_EM(QZPI_PFN_Obtem, borlndmm + obtem);
    alocador->Libera = QZPI_EM(QZPI_PFN_Libera, borlndmm + libera);
    if (faixa) {
        faixa[0] = QZPI_ENDERECO(borlndmm);
        faixa[1] = QZPI_ENDERECO(borlndmm + tamanho);
    }
    return 1;
}

/*
 * The allocator of texts for the module at `modulo` (NULL: the program
 * alone), by the rule above: the program's borlndmm.dll when it imports one,
 * else the module's, else the process heap. `faixa`, when not NULL, gets the
 * chosen borlndmm.dll's first and last address, both 0 for the process heap.
 * The program's static imports are loaded before any DLL starts and never
 * unloaded, and a module's own stay while it is loaded, so the answer for a
 * module does not change while it is loaded.
 */
static inline QZPI_Alocador QZPI_AlocadorDoModulo(const void *modulo, uintptr_t faixa[2])
{
    QZPI_Alocador alocador = {QZPI_ObtemDoHeap, QZPI_LiberaNoHeap};
    const void *programa = GetModuleHandleW(QZPI_NULO);
    if (faixa)
        faixa[0] = faixa[1] = 0;
    if (!QZPI_BorlndmmDoModulo(programa, &alocador, faixa) && modulo && modulo != programa)
        (void)QZPI_BorlndmmDoModulo(modulo, &alocador, faixa);
    return alocador;
}

#ifdef __cplusplus
}
#endif
#endif /* QZPI_COM_BORLNDMM */
#endif /* _WIN32 */

#if !defined(QZP_ALOCA_TEXTO) && !defined(QZPRAVELO01_CONSTRUINDO)
#if defined(_WIN32) && QZPI_COM_BORLNDMM
#ifdef __cplusplus
extern "C" {
#endif

/* Each translation unit asks once and keeps the answer; two threads that ask
 * first at the same moment find the same answer, so relaxed atomics do. */
#if defined(_MSC_VER) && !defined(__clang__)
/* An aligned volatile pointer is read and written whole on x64. */
#define QZPI_ATOMICO volatile
#define QZPI_CARREGA(v) (v)
#define QZPI_GUARDA(v, x) ((v) = (x))
#define QZPI_TALVEZ_SEM_USO
#else
#define QZPI_ATOMICO
#define QZPI_CARREGA(v) __atomic_load_n(&(v), __ATOMIC_RELAXED)
#define QZPI_GUARDA(v, x) __atomic_store_n(&(v), (x), __ATOMIC_RELAXED)
#define QZPI_TALVEZ_SEM_USO __attribute__((unused))
#endif
static QZPI_PFN_Obtem QZPI_ATOMICO QZPI_TALVEZ_SEM_USO qzpi_Obtem;
static QZPI_PFN_Libera QZPI_ATOMICO QZPI_TALVEZ_SEM_USO qzpi_Libera;

/* The rule for the module this translation unit is built into, the module
 * that holds this very function. The module is found without a reference of
 * its own, so that it still unloads; the caller's last error is kept. */
static inline QZPI_Alocador QZPI_AlocadorGuardado(void) /* NOLINT: C needs (void) */
{
    const DWORD erro = GetLastError();
    HMODULE modulo = QZPI_NULO;
    QZPI_Alocador alocador;
#if defined(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            QZPI_EM(LPCWSTR, &QZPI_AlocadorGuardado), &modulo))
        modulo = QZPI_NULO;
#endif
    alocador = QZPI_AlocadorDoModulo(modulo, QZPI_NULO);
    SetLastError(erro);
    QZPI_GUARDA(qzpi_Obtem, alocador.Obtem);
    QZPI_GUARDA(qzpi_Libera, alocador.Libera);
    return alocador;
}

static inline void *QZPI_AlocaTexto(size_t bytes)
{
    QZPI_PFN_Obtem obtem = QZPI_CARREGA(qzpi_Obtem);
    if (!obtem)
        obtem = QZPI_AlocadorGuardado().Obtem;
    return QZPI_ObtemBloco(obtem, bytes);
}

/* A block the allocator refuses stays as it is: nothing is raised. */
static inline void QZPI_LiberaTexto(void *bloco)
{
    QZPI_PFN_Libera libera = QZPI_CARREGA(qzpi_Libera);
    if (!libera)
        libera = QZPI_AlocadorGuardado().Libera;
    (void)libera(bloco);
}

#ifdef __cplusplus
}
#endif

#define QZP_ALOCA_TEXTO(bytes) QZPI_AlocaTexto(bytes)
#define QZP_LIBERA_TEXTO(bloco) QZPI_LiberaTexto(bloco)
#elif defined(_WIN32)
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

#ifdef __cplusplus
extern "C" {
#endif

/* The counting rules, once for the helpers and the DLL, which chooses its
 * allocator call by call. */

/* The bytes of a text's block: the record, `comprimento` units and the zero
 * unit; 0 for a length of 0 (the empty text) and past
 * QZP_COMPRIMENTO_MAXIMO. */
static inline size_t QZPI_BytesDoTexto(size_t comprimento)
{
    return comprimento == 0 || comprimento > QZP_COMPRIMENTO_MAXIMO
               ? 0
               : sizeof(QZP_CabecalhoTexto) + (comprimento + 1) * sizeof(QZP_Unidade);
}

/* A new block of QZPI_BytesDoTexto(comprimento) bytes made a text holding
 * one reference: its record and its zero unit written, its units not. */
static inline QZP_Texto QZPI_TextoNoBloco(void *bloco, size_t comprimento)
{
    QZP_CabecalhoTexto *cabecalho;
    QZP_Unidade *unidades;
    cabecalho = QZPI_PONTEIRO(QZP_CabecalhoTexto *, bloco);
    unidades = QZPI_PONTEIRO(QZP_Unidade *, cabecalho + 1);
#if UINTPTR_MAX > 0xFFFFFFFFu
    cabecalho->Preenchimento = 0;
#endif
    cabecalho->PaginaDeCodigo = QZP_PAGINA_DE_CODIGO;
    cabecalho->TamanhoDoElemento = QZP_TAMANHO_DO_ELEMENTO;
    cabecalho->Contagem = 1;
    cabecalho->Comprimento = QZPI_VALOR(int32_t, comprimento);
    unidades[comprimento] = 0;
    return QZPI_PONTEIRO(QZP_Texto, unidades);
}

/* Gives back the reference that *variavel holds and empties the variable:
 * the text's block, to be freed, when that was its last reference; NULL
 * otherwise. A constant is only read, never written. */
static inline void *QZPI_SoltaTexto(QZP_Texto *variavel)
{
    QZP_Texto texto = *variavel;
    *variavel = QZPI_NULO;
    if (texto && QZPI_LE(&QZP_CabecalhoDoTexto(texto)->Contagem) != QZP_CONTAGEM_CONSTANTE &&
        QZPI_DECREMENTA(&QZP_CabecalhoDoTexto(texto)->Contagem) == 0)
        return QZP_CabecalhoDoTexto(texto);
    return QZPI_NULO;
}

#ifdef __cplusplus
}
#endif

#endif /* QZPRAVELO01_SEM_AUXILIARES */

#endif /* QZPRAVELO01INTERNO_H */
