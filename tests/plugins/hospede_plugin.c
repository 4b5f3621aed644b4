/* A program with a plug-in whose module imports borlndmm.dll (the tests'
 * stand-in): the C plug-in (plugin_c.c), or on 32-bit the Delphi platform's
 * plug-in (plugin_pascal.pas). Built three ways:
 * - hospede_plugin: the program does not import borlndmm.dll, and loads the
 *   plug-in with LoadLibrary. Its own texts, made through the header's
 *   helpers, and the DLL's results for it are blocks of the process heap,
 *   freed there, and the stand-in sees none of them; the plug-in's are the
 *   stand-in's, which the plug-in checks. Each side frees what it got, and
 *   the stand-in refuses nothing.
 * - hospede_plugin_importado (QZPT_PLUGIN_IMPORTADO): the same with the
 *   Pascal plug-in a load-time import, loaded with borlndmm.dll before the
 *   program starts.
 * - hospede_plugin_com_borlndmm (QZPT_PROGRAMA_COM_BORLNDMM): the program
 *   imports borlndmm.dll itself, as a program built with ShareMem does; then
 *   its texts are the stand-in's too.
 * Between the plug-in's first calls and its next ones, just before them,
 * another module that calls the DLL (OTHER, a copy of the C plug-in) is
 * loaded, run and unloaded. A plug-in loaded with LoadLibrary is unloaded at
 * the end, with the stand-in where the program does not import it, and the
 * program calls the DLL again.
 *   hospede_plugin PLUG-IN OTHER
 *   hospede_plugin_importado OTHER
 * Prints each failed check, the plug-ins' own lines and figures, and "N
 * passed, M failed"; exits with 1 when any check failed. */
#include "QZPravelo01.h"
#include "tests/confere.h"
#include "tests/importacoes.h"
#include "tests/linha_de_versao.h"
#include "tests/plugins/plugin.h"
#if defined(QZPT_PROGRAMA_COM_BORLNDMM)
#include "substituto.h"
#endif

#include <windows.h>

#include <stdio.h>
#include <string.h>

#if defined(QZPT_PLUGIN_IMPORTADO)
__declspec(dllimport) int32_t __stdcall QZPT_Executa(const char *etapa, const QZP_Unidade *linha);
#define QZPT_ARGUMENTOS 2
#else
#define QZPT_ARGUMENTOS 3
#endif

#if defined(QZPT_PROGRAMA_COM_BORLNDMM)
#define QZPT_ALOCADOR "the stand-in"
#else
#define QZPT_ALOCADOR "the process heap"
#endif

/* The version line, zero-terminated. */
static QZP_Unidade Linha[64];

static void FazLinha(void)
{
    static const char latin1[] = QZP_TESTE_PREFIXO QZP_TESTE_VERSAO QZP_TESTE_SUFIXO_LATIN1;
    size_t i;
    for (i = 0; latin1[i] != '\0' && i + 1 < sizeof Linha / sizeof Linha[0]; ++i)
        Linha[i] = (unsigned char)latin1[i];
}

static QZP_Texto Latin1(const char *bytes)
{
    QZP_Unidade unidades[32];
    size_t i;
    for (i = 0; bytes[i] != '\0' && i < sizeof unidades / sizeof unidades[0]; ++i)
        unidades[i] = (unsigned char)bytes[i];
    return QZP_CriaTexto(unidades, (int32_t)i);
}

static void ConfereEm(const char *quando, int condicao, const char *oque)
{
    char linha[240];
    snprintf(linha, sizeof linha, "%s: %s", quando, oque);
    Confere(condicao, linha);
}

/* ---- The stand-in's counts, while it is loaded; a program that does not
 * import it finds them in the module the plug-in brought. */

typedef int32_t(__cdecl *QZPT_PFN_Conta)(void);
static QZPT_PFN_Conta Feitos, Liberados, Recusados;

static void AchaSubstituto(void)
{
#if defined(QZPT_PROGRAMA_COM_BORLNDMM)
    Feitos = SubstitutoFeitos;
    Liberados = SubstitutoLiberados;
    Recusados = SubstitutoRecusados;
#else
    const HMODULE substituto = GetModuleHandleW(L"borlndmm.dll");
    Feitos = Liberados = Recusados = NULL;
    if (!substituto)
        return;
    Feitos = (QZPT_PFN_Conta)(void (*)(void))GetProcAddress(substituto, "SubstitutoFeitos");
    Liberados = (QZPT_PFN_Conta)(void (*)(void))GetProcAddress(substituto, "SubstitutoLiberados");
    Recusados = (QZPT_PFN_Conta)(void (*)(void))GetProcAddress(substituto, "SubstitutoRecusados");
#endif
}

static int32_t Conta(QZPT_PFN_Conta conta)
{
    return conta ? conta() : 0;
}

/* ---- The program's own texts. */

/* Whether a text the program just got is a block of its allocator, made
 * since the stand-in had made `feitos`: of the process heap, the stand-in
 * making none; with QZPT_PROGRAMA_COM_BORLNDMM, the stand-in's one more. */
static int DoAlocador(QZP_Texto texto, int32_t feitos)
{
    if (!texto)
        return 0;
#if defined(QZPT_PROGRAMA_COM_BORLNDMM)
    return Conta(Feitos) == feitos + 1;
#else
    return HeapValidate(GetProcessHeap(), 0, QZP_CabecalhoDoTexto(texto)) &&
           Conta(Feitos) == feitos;
#endif
}

/* Frees a text of the program's, its last reference, where it lives: by
 * hand with HeapFree, which must take it; with QZPT_PROGRAMA_COM_BORLNDMM
 * through the helpers, the stand-in freeing one block. */
static int LiberaNoAlocador(QZP_Texto *texto)
{
#if defined(QZPT_PROGRAMA_COM_BORLNDMM)
    const int32_t liberados = Conta(Liberados);
    QZP_LiberaTexto(texto);
    return Conta(Liberados) == liberados + 1;
#else
    const BOOL liberado = HeapFree(GetProcessHeap(), 0, QZP_CabecalhoDoTexto(*texto));
    *texto = NULL;
    return liberado != 0;
#endif
}

/* A text of the helpers', the DLL's version line into it (the DLL frees the
 * helpers' text), freeing the result, and a comparison. */
static void Proprios(const char *quando)
{
    const int32_t recusados = Conta(Recusados);
    int32_t feitos = Conta(Feitos);
    QZP_Texto texto = Latin1("do programa");
    QZP_Texto dois, um;
    ConfereEm(quando, DoAlocador(texto, feitos),
              "the program's text from QZP_CriaTexto is a block of " QZPT_ALOCADOR);

    feitos = Conta(Feitos);
    DLL_VersaoPravelo01(&texto);
    ConfereEm(quando, QZPT_Igual(texto, Linha), "the version line");
    ConfereEm(quando, DoAlocador(texto, feitos),
              "the DLL's version line for the program is a block of " QZPT_ALOCADOR);
    ConfereEm(quando, texto && LiberaNoAlocador(&texto),
              "the DLL's version line freed there by the program");

    dois = Latin1("2.0");
    um = Latin1("1.9");
    ConfereEm(quando,
              DLL_VersaoBancoEhMenor(dois, um) == 1 && DLL_VersaoBancoEhMenor(um, dois) == 0,
              "the comparison");
    QZP_LiberaTexto(&dois);
    QZP_LiberaTexto(&um);
    ConfereEm(quando, Conta(Recusados) == recusados,
              "the stand-in refused none of the program's texts");
}

/* ---- The plug-ins. */

static QZPT_PFN_Executa Entrada(HMODULE modulo)
{
    return modulo ? (QZPT_PFN_Executa)(void (*)(void))GetProcAddress(modulo, QZPT_ENTRADA) : NULL;
}

static void Executa(QZPT_PFN_Executa executa, const char *etapa)
{
    char oque[120];
    const int32_t falhas = executa(etapa, Linha);
    snprintf(oque, sizeof oque, "the plug-in's checks, %s: %ld failed", etapa, (long)falhas);
    Confere(falhas == 0, oque);
}

/* Another module that calls the DLL, loaded, run and unloaded. */
static void Outro(const char *nome)
{
    const HMODULE outro = LoadLibraryA(nome);
    const QZPT_PFN_Executa executa = Entrada(outro);
    Confere(executa != NULL, "the other module and its entry");
    if (executa)
        Executa(executa, "another module, then unloaded");
    if (outro)
        FreeLibrary(outro);
    Confere(GetModuleHandleA(nome) == NULL, "the other module unloaded");
}

static int ImportaBorlndmm(HMODULE modulo)
{
    size_t i;
    const char *nome;
    for (i = 0; (nome = QZPT_ModuloImportado(modulo, i)) != NULL; ++i)
        if (_stricmp(nome, "borlndmm.dll") == 0)
            return 1;
    return 0;
}

int main(int argc, char **argv)
{
    QZPT_PFN_Executa executa;
#if !defined(QZPT_PLUGIN_IMPORTADO)
    HMODULE plugin;
#endif
#if defined(QZPT_PROGRAMA_COM_BORLNDMM)
    const int importa = 1;
#else
    const int importa = 0;
#endif
    if (argc != QZPT_ARGUMENTOS) {
        fputs(QZPT_ARGUMENTOS == 3 ? "usage: hospede_plugin PLUG-IN OTHER\n"
                                   : "usage: hospede_plugin_importado OTHER\n",
              stderr);
        return 2;
    }
    /* Its lines and the plug-ins', in the order they are written. */
    setvbuf(stdout, NULL, _IONBF, 0);
    FazLinha();
    Confere(ImportaBorlndmm(GetModuleHandleW(NULL)) == importa,
            importa ? "the program imports borlndmm.dll"
                    : "the program does not import borlndmm.dll");

    AchaSubstituto();
    Proprios("before the plug-in's calls");
#if defined(QZPT_PLUGIN_IMPORTADO)
    executa = QZPT_Executa;
#else
    plugin = LoadLibraryA(argv[1]);
    executa = Entrada(plugin);
#endif
    Confere(executa != NULL, "the plug-in and its entry");
    if (!executa)
        return Resumo();
    AchaSubstituto();
    Confere(Feitos && Liberados && Recusados, "borlndmm.dll is the stand-in, with its counts");

    Executa(executa, "its first calls");
    Proprios("beside the plug-in");
    Outro(argv[QZPT_ARGUMENTOS - 1]);
    Executa(executa, "after an unload");
    Proprios("after the unload and the plug-in's calls");
    Confere(Conta(Recusados) == 0, "the stand-in refused nothing in the whole run");

#if !defined(QZPT_PLUGIN_IMPORTADO)
    /* The plug-in goes, and with it the stand-in the program does not import. */
    Feitos = Liberados = Recusados = NULL;
    FreeLibrary(plugin);
    Confere(GetModuleHandleA(argv[1]) == NULL, "the plug-in unloaded");
    Confere((GetModuleHandleW(L"borlndmm.dll") != NULL) == importa,
            importa ? "the stand-in stays" : "the stand-in went with the plug-in");
    AchaSubstituto();
    Proprios("after the plug-in was unloaded");
#endif
    return Resumo();
}
