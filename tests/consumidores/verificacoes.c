/* The checks of every C host: the header's version macros, the exports, the
 * texts they take and give back, the ownership rules, the lifecycle calls,
 * and the header's UTF-8, which needs no C library either. */
#define QZPRAVELO01_SEM_AUXILIARES
#include "verificacoes.h"

#include "../linha_de_versao.h"

#include <stddef.h>

static int Falhas;
static int Feitas;

static void EscreveNumero(int numero)
{
    char digitos[12];
    int i = (int)sizeof digitos - 1;
    digitos[i] = '\0';
    do {
        digitos[--i] = (char)('0' + numero % 10);
        numero /= 10;
    } while (numero > 0 && i > 0);
    HospedeEscreve(&digitos[i]);
}

static void Confere(int condicao, const char *oque, const char *detalhe)
{
    ++Feitas;
    if (condicao)
        return;
    ++Falhas;
    HospedeEscreve("FAILED: ");
    HospedeEscreve(oque);
    if (detalhe && *detalhe) {
        HospedeEscreve(" (");
        HospedeEscreve(detalhe);
        HospedeEscreve(")");
    }
    HospedeEscreve("\n");
}

static int32_t Contagem(QZP_Texto texto)
{
    return texto ? QZP_CabecalhoDoTexto(texto)->Contagem : 0;
}

/* Whether a text holds exactly these pieces, each byte one code unit, then a
 * zero unit, in a record that says UTF-16. */
static int TemUnidades(QZP_Texto texto, const char *const *pecas)
{
    const QZP_Unidade *unidades = QZP_UnidadesTexto(texto);
    const int32_t comprimento = QZP_ComprimentoTexto(texto);
    int32_t i = 0;
    for (; *pecas; ++pecas) {
        const unsigned char *p = (const unsigned char *)*pecas;
        for (; *p; ++p, ++i)
            if (i >= comprimento || unidades[i] != *p)
                return 0;
    }
    return i == comprimento &&
           (!texto || (unidades[i] == 0 &&
                       QZP_CabecalhoDoTexto(texto)->PaginaDeCodigo == QZP_PAGINA_DE_CODIGO &&
                       QZP_CabecalhoDoTexto(texto)->TamanhoDoElemento == QZP_TAMANHO_DO_ELEMENTO));
}

/* A constant of the host's own: count -1, never counted nor released. */
QZP_TEXTO_CONSTANTE(Constante, L"cte");

struct Caso {
    const char *referencia;
    const char *banco;
    int32_t menor;
    const char *porque;
};

/* The rows every host shares, from the tests' one file of them. */
static const struct Caso Casos[] = {
#define CASO(referencia, banco, menor, porque) {referencia, banco, menor, porque},
#include "../casos_comparacao.inc"
#undef CASO
};

static void VerificaComparacao(void)
{
    size_t i;
    QZP_Texto mesmo;
    for (i = 0; i < sizeof Casos / sizeof Casos[0]; ++i) {
        QZP_Texto referencia = HospedeCriaTexto(Casos[i].referencia);
        QZP_Texto banco = HospedeCriaTexto(Casos[i].banco);
        const int32_t menor = DLL_VersaoBancoEhMenor(referencia, banco);
        Confere(menor == Casos[i].menor, "DLL_VersaoBancoEhMenor", Casos[i].porque);
        Confere(Contagem(referencia) == (referencia ? 1 : 0) && Contagem(banco) == (banco ? 1 : 0),
                "the arguments' counts are as they were", Casos[i].porque);
        HospedeLiberaTexto(&referencia);
        HospedeLiberaTexto(&banco);
    }
    mesmo = HospedeCriaTexto("1.0");
    Confere(DLL_VersaoBancoEhMenor(mesmo, mesmo) == 0 && Contagem(mesmo) == 1,
            "one text as both arguments", "");
    HospedeLiberaTexto(&mesmo);
    Confere(DLL_VersaoBancoEhMenor(Constante, NULL) == 1 &&
                Contagem(Constante) == QZP_CONTAGEM_CONSTANTE,
            "a constant of the host's as an argument", "");
}

static void VerificaLinhaDeVersao(void)
{
    const char *const linha[] = {QZP_TESTE_PREFIXO, QZP_TESTE_VERSAO, QZP_TESTE_SUFIXO_LATIN1,
                                 NULL};
    QZP_Texto variavel = NULL;
    QZP_Texto antigo = HospedeCriaTexto("antigo");

    DLL_VersaoPravelo01(&variavel);
    Confere(TemUnidades(variavel, linha), "DLL_VersaoPravelo01 into an empty variable",
            "the version line, with U+00ED and the trailing blank, then a zero unit");
    Confere(Contagem(variavel) == 1, "the result holds one reference", "");

    /* The variable's old text loses the variable's reference, and only that. */
    HospedeLiberaTexto(&variavel);
    variavel = HospedeReferenciaTexto(antigo);
    DLL_VersaoPravelo01(&variavel);
    Confere(TemUnidades(variavel, linha) && Contagem(antigo) == 1,
            "DLL_VersaoPravelo01 into a variable holding a text", "released once");

    /* Called again on its own result. */
    DLL_VersaoPravelo01(&variavel);
    Confere(TemUnidades(variavel, linha) && Contagem(variavel) == 1,
            "DLL_VersaoPravelo01 into a variable holding its last result", "");
    HospedeLiberaTexto(&variavel);

    variavel = Constante;
    DLL_VersaoPravelo01(&variavel);
    Confere(TemUnidades(variavel, linha) && Contagem(Constante) == QZP_CONTAGEM_CONSTANTE,
            "DLL_VersaoPravelo01 into a variable holding a constant", "");
    HospedeLiberaTexto(&variavel);
    HospedeLiberaTexto(&antigo);
}

/* Units and the UTF-8 they are: the edges of each form, and unpaired
 * surrogates, each U+FFFD. */
struct CasoUtf8 {
    QZP_Unidade unidades[3];
    size_t comprimento;
    const char *utf8;
    const char *porque;
};

static const struct CasoUtf8 CasosUtf8[] = {
    {{'2', '.', '0'}, 3, "2.0", "ASCII"},
    {{0}, 0, "", "no units"},
    {{0x7F, 0x80}, 2, "\x7F\xC2\x80", "the last one-byte form, the first two-byte one"},
    {{0x7FF, 0x800}, 2, "\xDF\xBF\xE0\xA0\x80", "the last two-byte form, the first three-byte one"},
    {{0xD7FF, 0xE000, 0xFFFF},
     3,
     "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
     "either side of the surrogates, the last three-byte form"},
    {{0xD800, 0xDC00}, 2, "\xF0\x90\x80\x80", "the first surrogate pair"},
    {{0xDBFF, 0xDFFF}, 2, "\xF4\x8F\xBF\xBF", "the last surrogate pair"},
    {{0xD800}, 1, "\xEF\xBF\xBD", "a high surrogate alone"},
    {{'a', 0xDBFF}, 2, "a\xEF\xBF\xBD", "a high surrogate at the end"},
    {{0xDFFF, 'a'},
     2,
     "\xEF\xBF\xBD"
     "a",
     "a low surrogate alone"},
    {{0xDC00, 0xD800}, 2, "\xEF\xBF\xBD\xEF\xBF\xBD", "low then high: two, not a pair"},
    {{0xD83D, 0xD83D, 0xDE00},
     3,
     "\xEF\xBF\xBD\xF0\x9F\x98\x80",
     "the second high surrogate pairs with the low one"},
};

/* `texto` as UTF-8, or when it is NULL the `comprimento` units, into a
 * buffer of each size from none to one past the whole, snprintf's way: the
 * whole text's bytes answered every time, the characters that fit whole,
 * then a zero, and nothing written past the size. */
static void ConfereUtf8(QZP_Texto texto, const QZP_Unidade *unidades, size_t comprimento,
                        const char *utf8, const char *porque)
{
    size_t necessarios = 0;
    size_t tamanho;
    while (utf8[necessarios] != '\0')
        ++necessarios;
    for (tamanho = 0; tamanho <= necessarios + 1; ++tamanho) {
        char bytes[128];
        size_t i, cabem = tamanho > 0 ? tamanho - 1 : 0;
        int certo;
        if (cabem > necessarios)
            cabem = necessarios;
        while (cabem < necessarios && ((unsigned char)utf8[cabem] & 0xC0) == 0x80)
            --cabem;
        for (i = 0; i < sizeof bytes; ++i)
            bytes[i] = '#';
        certo =
            necessarios < sizeof bytes &&
            (texto ? QZP_TextoParaUtf8(bytes, tamanho, texto)
                   : QZP_UnidadesParaUtf8(bytes, tamanho, unidades, comprimento)) == necessarios &&
            (tamanho == 0 || bytes[cabem] == '\0');
        for (i = 0; i < cabem; ++i)
            certo = certo && bytes[i] == utf8[i];
        for (i = tamanho; i < sizeof bytes; ++i)
            certo = certo && bytes[i] == '#';
        Confere(certo, "QZP_TextoParaUtf8 and QZP_UnidadesParaUtf8, in each buffer size", porque);
    }
}

static void VerificaUtf8(void)
{
    size_t i;
    QZP_Texto versao = NULL;
    for (i = 0; i < sizeof CasosUtf8 / sizeof CasosUtf8[0]; ++i)
        ConfereUtf8(NULL, CasosUtf8[i].unidades, CasosUtf8[i].comprimento, CasosUtf8[i].utf8,
                    CasosUtf8[i].porque);
    /* The shared rows' texts, their Latin-1 bytes each one or two of UTF-8. */
    for (i = 0; i < sizeof Casos / sizeof Casos[0]; ++i) {
        const char *const textos[] = {Casos[i].referencia, Casos[i].banco};
        size_t t;
        for (t = 0; t < 2; ++t) {
            char utf8[128];
            size_t j, n = 0;
            QZP_Texto texto = HospedeCriaTexto(textos[t]);
            for (j = 0; textos[t][j] != '\0' && n + 2 < sizeof utf8; ++j) {
                const unsigned char c = (unsigned char)textos[t][j];
                if (c >= 0x80)
                    utf8[n++] = (char)(0xC0 | c >> 6);
                utf8[n++] = (char)(c >= 0x80 ? 0x80 | (c & 0x3F) : c);
            }
            utf8[n] = '\0';
            ConfereUtf8(texto, NULL, 0, utf8, Casos[i].porque);
            HospedeLiberaTexto(&texto);
        }
    }
    DLL_VersaoPravelo01(&versao);
    ConfereUtf8(versao, NULL, 0, QZP_TESTE_LINHA_UTF8, "the version line");
    HospedeLiberaTexto(&versao);
}

/* The header's version macros. A host tests the numbers with #if. */
#if QZPRAVELO01_VERSAO_NUMERO !=                                                                   \
    QZPRAVELO01_VERSAO_MAIOR * 0x1000000 + QZPRAVELO01_VERSAO_MENOR * 0x10000 +                    \
        QZPRAVELO01_VERSAO_REVISAO * 0x100 + QZPRAVELO01_VERSAO_COMPILACAO
#error "QZPRAVELO01_VERSAO_NUMERO is not the four numbers, a byte each"
#endif

/* ... and they are the version the build expects, read field by field. */
static void VerificaMacrosDeVersao(void)
{
    static const char esperada[] = QZP_TESTE_VERSAO;
    static const char texto[] = QZPRAVELO01_VERSAO_TEXTO;
    unsigned long campos[4] = {0, 0, 0, 0};
    unsigned long numero = 0;
    size_t i, campo = 0;
    for (i = 0; esperada[i] != '\0'; ++i) {
        if (esperada[i] == '.' && campo < 3)
            ++campo;
        else if (esperada[i] >= '0' && esperada[i] <= '9')
            campos[campo] = campos[campo] * 10 + (unsigned long)(esperada[i] - '0');
        else
            break;
    }
    Confere(esperada[i] == '\0' && campo == 3, "the expected version is four numbers",
            QZP_TESTE_VERSAO);
    Confere((unsigned long)QZPRAVELO01_VERSAO_MAIOR == campos[0] &&
                (unsigned long)QZPRAVELO01_VERSAO_MENOR == campos[1] &&
                (unsigned long)QZPRAVELO01_VERSAO_REVISAO == campos[2] &&
                (unsigned long)QZPRAVELO01_VERSAO_COMPILACAO == campos[3],
            "QZPRAVELO01_VERSAO_MAIOR, _MENOR, _REVISAO and _COMPILACAO", QZP_TESTE_VERSAO);
    for (campo = 0; campo < 4; ++campo)
        numero = numero << 8 | campos[campo];
    Confere((unsigned long)QZPRAVELO01_VERSAO_NUMERO == numero,
            "QZPRAVELO01_VERSAO_NUMERO, the four numbers a byte each", QZP_TESTE_VERSAO);
    for (i = 0; texto[i] != '\0' && texto[i] == esperada[i]; ++i)
        ;
    Confere(texto[i] == esperada[i], "QZPRAVELO01_VERSAO_TEXTO", QZPRAVELO01_VERSAO_TEXTO);
}

int VerificaExportacoes(void)
{
    Falhas = 0;
    Feitas = 0;
    VerificaMacrosDeVersao();
    VerificaUtf8();
    /* Nothing needs initializing first, and the answers never change. */
    VerificaComparacao();
    VerificaLinhaDeVersao();
    DLL_InicializaPravelo01();
    DLL_InicializaPravelo01();
    VerificaComparacao();
    VerificaLinhaDeVersao();
    DLL_FinalizaPravelo01();
    DLL_FinalizaPravelo01();
    VerificaComparacao();
    VerificaLinhaDeVersao();

    EscreveNumero(Feitas - Falhas);
    HospedeEscreve(" passed, ");
    EscreveNumero(Falhas);
    HospedeEscreve(" failed\n");
    return Falhas;
}
