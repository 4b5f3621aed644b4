/* The checks of every C host: the header's version macros, the exports, the
 * texts they take and give back, the ownership rules, the lifecycle calls. */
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
