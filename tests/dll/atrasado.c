/* A program that delay-loads borlndmm.dll (the tests' stand-in): its
 * import lies in the delay-load directory, which lld-link writes, not in
 * the ordinary one. Its first call of the stand-in loads it, before the DLL
 * is loaded; the DLL's texts must still be the process heap's, for only the
 * ordinary import directory counts. Built with clang for the MSVC target,
 * with no C library: the delay-load helper is its own. Exits 0 when every
 * check passed; prints each one that failed. */
#define QZPRAVELO01_SEM_AUXILIARES
#include "QZPravelo01.h"

typedef void *HANDLE;
typedef void *HMODULE;
typedef unsigned long DWORD;
typedef int(__stdcall *FARPROC)(void);

__declspec(dllimport) HMODULE __stdcall LoadLibraryA(const char *nome);
__declspec(dllimport) HMODULE __stdcall LoadLibraryW(const wchar_t *nome);
__declspec(dllimport) FARPROC __stdcall GetProcAddress(HMODULE modulo, const char *nome);
__declspec(dllimport) HMODULE __stdcall GetModuleHandleW(const wchar_t *nome);
__declspec(dllimport) HANDLE __stdcall GetProcessHeap(void);
__declspec(dllimport) int __stdcall HeapValidate(HANDLE heap, DWORD opcoes, const void *bloco);
__declspec(dllimport) int __stdcall HeapFree(HANDLE heap, DWORD opcoes, void *bloco);
__declspec(dllimport) HANDLE __stdcall GetStdHandle(DWORD qual);
__declspec(dllimport) int __stdcall WriteFile(HANDLE arquivo, const void *bytes, DWORD quantos,
                                              DWORD *escritos, void *sobreposto);
__declspec(dllimport) void __stdcall ExitProcess(unsigned status);

__declspec(dllimport) int32_t __cdecl SubstitutoPedidos(void);

extern char __ImageBase;

/* What lld-link writes for each delay-loaded module: its name, its slots and
 * the names of what fills them, as addresses relative to the image. */
typedef struct {
    DWORD Atributos, Nome, Modulo, Enderecos, Nomes, Vinculados, Descarga, Hora;
} Atrasada;

/* The delay-load helper lld-link calls on a slot's first use: loads the
 * module and fills the slot by name. */
FARPROC __stdcall __delayLoadHelper2(const Atrasada *atrasada, FARPROC *slot)
{
    char *base = &__ImageBase;
    const DWORD indice = (DWORD)(slot - (FARPROC *)(base + atrasada->Enderecos));
    const DWORD nome = ((const DWORD *)(base + atrasada->Nomes))[indice];
    *slot = GetProcAddress(LoadLibraryA(base + atrasada->Nome), base + nome + 2);
    return *slot;
}

static int Falhas;

static void Confere(int condicao, const char *oque)
{
    DWORD escritos = 0;
    DWORD n = 0;
    if (condicao)
        return;
    ++Falhas;
    while (oque[n] != '\0')
        ++n;
    WriteFile(GetStdHandle((DWORD)-11), "FAILED: ", 8, &escritos, 0);
    WriteFile(GetStdHandle((DWORD)-11), oque, n, &escritos, 0);
    WriteFile(GetStdHandle((DWORD)-11), "\n", 1, &escritos, 0);
}

void mainCRTStartup(void)
{
    /* The first call loads the stand-in. */
    const int32_t pedidos = SubstitutoPedidos();
    HMODULE dll;
    QZP_PFN_VersaoPravelo01 versao;
    QZP_Texto texto = 0;
    Confere(GetModuleHandleW(L"borlndmm.dll") != 0, "the stand-in is loaded");
    dll = LoadLibraryW(L"QZPravelo01.dll");
    Confere(dll != 0, "the DLL loaded");
    if (dll == 0)
        ExitProcess(1);
    versao = (QZP_PFN_VersaoPravelo01)(void (*)(void))GetProcAddress(dll, "DLL_VersaoPravelo01");
    versao(&texto);
    Confere(QZP_ComprimentoTexto(texto) > 0, "the version line");
    Confere(texto != 0 && HeapValidate(GetProcessHeap(), 0, QZP_CabecalhoDoTexto(texto)),
            "the DLL's text is the process heap's");
    Confere(SubstitutoPedidos() == pedidos, "nothing asked of the stand-in");
    if (texto != 0)
        HeapFree(GetProcessHeap(), 0, QZP_CabecalhoDoTexto(texto));
    ExitProcess(Falhas != 0);
}
