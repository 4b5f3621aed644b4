// The module as the loader sees it: its file, its export and import tables,
// its version resource.
#include "QZPravelo01Versao.h"
#include "tests/dll/dll.h"
#include "tests/importacoes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using qzp::teste::Cabecalhos;
using qzp::teste::ComDll;
using qzp::teste::Em;

// The 32-bit DLL and its 64-bit twin differ in these alone.
#if defined(_WIN64)
constexpr WORD Maquina = IMAGE_FILE_MACHINE_AMD64;
constexpr WORD Formato = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
constexpr DWORD SistemaDoArquivo = 0x40004; // Windows NT
#else
constexpr WORD Maquina = IMAGE_FILE_MACHINE_I386;
constexpr WORD Formato = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
constexpr DWORD SistemaDoArquivo = 0x4; // 32-bit Windows
#endif

std::string Minusculas(std::string texto)
{
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

TEST_F(ComDll, EhUmaDllDaMaquinaCertaComSeuNome)
{
    const auto *nt = Cabecalhos(modulo);
    EXPECT_EQ(nt->FileHeader.Machine, Maquina);
    EXPECT_EQ(nt->OptionalHeader.Magic, Formato);
    EXPECT_TRUE(nt->FileHeader.Characteristics & IMAGE_FILE_DLL);

    wchar_t caminho[MAX_PATH];
    const DWORD n = GetModuleFileNameW(modulo, caminho, MAX_PATH);
    ASSERT_GT(n, 0U);
    EXPECT_TRUE(std::wstring(caminho).ends_with(L"\\QZPravelo01.dll"));
}

TEST_F(ComDll, ExportaSoSuasOperacoesPorNomeEOrdinal)
{
    const std::map<std::string, DWORD> esperada{
        {"DLL_VersaoBancoEhMenor", 2},
        {"DLL_VersaoPravelo01", 3},
        {"DLL_FinalizaPravelo01", 4},
        {"DLL_InicializaPravelo01", 5},
    };
    const auto &diretorio =
        Cabecalhos(modulo)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto *exportacoes = Em<IMAGE_EXPORT_DIRECTORY>(modulo, diretorio.VirtualAddress);
    EXPECT_STREQ(Em<char>(modulo, exportacoes->Name), "QZPravelo01.dll");
    EXPECT_EQ(exportacoes->Base, 2U);
    ASSERT_EQ(exportacoes->NumberOfFunctions, esperada.size());
    ASSERT_EQ(exportacoes->NumberOfNames, esperada.size());

    const auto *nomes = Em<DWORD>(modulo, exportacoes->AddressOfNames);
    const auto *ordinais = Em<WORD>(modulo, exportacoes->AddressOfNameOrdinals);
    std::map<std::string, DWORD> tabela;
    for (DWORD i = 0; i < exportacoes->NumberOfNames; ++i)
        tabela[Em<char>(modulo, nomes[i])] = exportacoes->Base + ordinais[i];
    EXPECT_EQ(tabela, esperada);

    for (const auto &[nome, ordinal] : esperada) {
        const FARPROC porNome = GetProcAddress(modulo, nome.c_str());
        const FARPROC porOrdinal = GetProcAddress(modulo, MAKEINTRESOURCEA(ordinal));
        EXPECT_NE(porNome, nullptr) << nome;
        EXPECT_EQ(porNome, porOrdinal) << nome;
    }
    // Ordinal 1 is not carried, and nothing lies past the last.
    EXPECT_EQ(GetProcAddress(modulo, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(GetProcAddress(modulo, MAKEINTRESOURCEA(exportacoes->Base + esperada.size())),
              nullptr);
    EXPECT_EQ(GetProcAddress(modulo, "DLL_VersaoBancoEhMenor@8"), nullptr);
}

TEST_F(ComDll, ImportaSoDllsDoSistema)
{
    std::set<std::string> importadas;
    for (std::size_t i = 0; const char *nome = QZPT_ModuloImportado(modulo, i); ++i)
        importadas.insert(Minusculas(nome));
    EXPECT_TRUE(importadas.contains("kernel32.dll"));
    importadas.erase("kernel32.dll");
    importadas.erase("msvcrt.dll");
    EXPECT_TRUE(importadas.empty()) << "imports " << *importadas.begin();

    const auto &atrasadas =
        Cabecalhos(modulo)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT];
    EXPECT_EQ(atrasadas.Size, 0U);
}

// One node of a version resource: its key and the keys below it.
struct No {
    std::wstring chave;
    std::vector<No> filhos;
    std::vector<BYTE> valor;
};

std::size_t Alinha4(std::size_t n)
{
    return (n + 3) & ~std::size_t{3};
}

// VS_VERSIONINFO and everything in it share one layout: length, value
// length, type, key, padding, value, padding, children.
No Le(const BYTE *inicio, const BYTE *fim)
{
    No no;
    const auto *palavras = reinterpret_cast<const WORD *>(inicio);
    const WORD comprimento = palavras[0];
    const WORD comprimentoValor = palavras[1];
    const WORD tipo = palavras[2];
    const BYTE *limite = std::min(inicio + comprimento, fim);
    const auto *chave = reinterpret_cast<const wchar_t *>(inicio + 6);
    no.chave = chave;
    const BYTE *p = inicio + Alinha4(6 + (no.chave.size() + 1) * sizeof(wchar_t));
    const std::size_t bytesValor =
        tipo == 1 ? comprimentoValor * sizeof(wchar_t) : comprimentoValor;
    no.valor.assign(p, std::min(p + bytesValor, limite));
    p += Alinha4(bytesValor);
    while (p + 6 <= limite) {
        const WORD filho = reinterpret_cast<const WORD *>(p)[0];
        if (filho == 0)
            break;
        no.filhos.push_back(Le(p, limite));
        p += Alinha4(filho);
    }
    return no;
}

void Caminhos(const No &no, const std::wstring &acima, std::set<std::wstring> &caminhos)
{
    const std::wstring caminho = acima + L"/" + no.chave;
    caminhos.insert(caminho);
    for (const auto &filho : no.filhos)
        Caminhos(filho, caminho, caminhos);
}

TEST_F(ComDll, RecursoDeVersao)
{
    wchar_t caminho[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(modulo, caminho, MAX_PATH), 0U);
    DWORD ignorado = 0;
    const DWORD tamanho = GetFileVersionInfoSizeW(caminho, &ignorado);
    ASSERT_GT(tamanho, 0U);
    std::vector<BYTE> bloco(tamanho);
    ASSERT_TRUE(GetFileVersionInfoW(caminho, 0, tamanho, bloco.data()));

    VS_FIXEDFILEINFO *fixo = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(VerQueryValueW(bloco.data(), L"\\", reinterpret_cast<void **>(&fixo), &bytes));
    ASSERT_EQ(bytes, sizeof(VS_FIXEDFILEINFO));
    const DWORD alta = (QZPRAVELO01_VERSAO_MAIOR << 16) | QZPRAVELO01_VERSAO_MENOR;
    const DWORD baixa = (QZPRAVELO01_VERSAO_REVISAO << 16) | QZPRAVELO01_VERSAO_COMPILACAO;
    EXPECT_EQ(fixo->dwSignature, 0xFEEF04BDU);
    EXPECT_EQ(fixo->dwFileVersionMS, alta);
    EXPECT_EQ(fixo->dwFileVersionLS, baixa);
    EXPECT_EQ(fixo->dwProductVersionMS, alta);
    EXPECT_EQ(fixo->dwProductVersionLS, baixa);
    EXPECT_EQ(fixo->dwFileFlagsMask, 0x3FU);
    EXPECT_EQ(fixo->dwFileFlags, 0U);
    EXPECT_EQ(fixo->dwFileOS, SistemaDoArquivo);
    EXPECT_EQ(fixo->dwFileType, 1U) << "application, not 2 (dynamic-link library)";
    EXPECT_EQ(fixo->dwFileSubtype, 0U);
    EXPECT_EQ(fixo->dwFileDateMS, 0U);
    EXPECT_EQ(fixo->dwFileDateLS, 0U);

    const WORD *traducao = nullptr;
    ASSERT_TRUE(VerQueryValueW(bloco.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void **>(const_cast<WORD **>(&traducao)), &bytes));
    ASSERT_EQ(bytes, 4U);
    EXPECT_EQ(traducao[0], 0x0409);
    EXPECT_EQ(traducao[1], 0x04E4);

    const std::wstring versao = L"" QZPRAVELO01_VERSAO_TEXTO;
    for (const wchar_t *chave : {L"\\StringFileInfo\\040904E4\\FileVersion",
                                 L"\\StringFileInfo\\040904E4\\ProductVersion"}) {
        wchar_t *valor = nullptr;
        ASSERT_TRUE(VerQueryValueW(bloco.data(), chave, reinterpret_cast<void **>(&valor), &bytes))
            << chave;
        EXPECT_EQ(std::wstring(valor), versao) << chave;
    }

    // Exactly these nodes, read from the resource itself: one string table,
    // with the two strings and nothing else.
    const HRSRC recurso = FindResourceW(modulo, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));
    ASSERT_NE(recurso, nullptr);
    const auto *dados = static_cast<const BYTE *>(LockResource(LoadResource(modulo, recurso)));
    std::set<std::wstring> caminhos;
    Caminhos(Le(dados, dados + SizeofResource(modulo, recurso)), L"", caminhos);
    const std::set<std::wstring> esperados{
        L"/VS_VERSION_INFO",
        L"/VS_VERSION_INFO/StringFileInfo",
        L"/VS_VERSION_INFO/StringFileInfo/040904E4",
        L"/VS_VERSION_INFO/StringFileInfo/040904E4/FileVersion",
        L"/VS_VERSION_INFO/StringFileInfo/040904E4/ProductVersion",
        L"/VS_VERSION_INFO/VarFileInfo",
        L"/VS_VERSION_INFO/VarFileInfo/Translation",
    };
    EXPECT_EQ(caminhos, esperados);
}

} // namespace
