// What the DLL asks of the loader, and what it carries: it may be placed at
// any address, runs no data as code, and holds nothing of the machine that
// built it.
#include "tests/dll/dll.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using qzp::teste::Cabecalhos;
using qzp::teste::ComDll;
using QZPravelo01::Texto;

std::string NomeDaSecao(const IMAGE_SECTION_HEADER &secao)
{
    const auto *nome = reinterpret_cast<const char *>(secao.Name);
    return {nome, strnlen(nome, IMAGE_SIZEOF_SHORT_NAME)};
}

TEST_F(ComDll, CarregaEmOutraBaseComSuasRelocacoes)
{
    const auto *nt = Cabecalhos(modulo);
    const WORD pedidos = nt->OptionalHeader.DllCharacteristics;
    EXPECT_TRUE(pedidos & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    EXPECT_TRUE(pedidos & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
    EXPECT_FALSE(nt->FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED);
    EXPECT_GT(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size, 0U);

    // With its preferred place taken, the loader must move it; the moved
    // module still answers right.
    auto *preferida =
        reinterpret_cast<void *>(static_cast<uintptr_t>(nt->OptionalHeader.ImageBase));
    const SIZE_T tamanho = nt->OptionalHeader.SizeOfImage;
    ASSERT_TRUE(FreeLibrary(modulo));
    modulo = nullptr;
    void *ocupada = VirtualAlloc(preferida, tamanho, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_EQ(ocupada, preferida) << "the preferred base was not free";
    SetUp();
    VirtualFree(ocupada, 0, MEM_RELEASE);
    ASSERT_NE(modulo, nullptr);
    EXPECT_NE(static_cast<void *>(modulo), preferida);
    const Texto dois(u"2.0");
    const Texto um(u"1.9");
    EXPECT_EQ(dll.VersaoBancoEhMenor(dois.Referencia(), um.Referencia()), 1);
    Texto versao;
    dll.VersaoPravelo01(versao.Variavel());
    EXPECT_EQ(versao.Copia().substr(0, 4), u"DLL ");
}

TEST_F(ComDll, NenhumaSecaoGravavelEExecutavel)
{
    const auto *nt = Cabecalhos(modulo);
    const auto *secoes = reinterpret_cast<const IMAGE_SECTION_HEADER *>(
        reinterpret_cast<const BYTE *>(&nt->OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader);
    ASSERT_GT(nt->FileHeader.NumberOfSections, 0);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
        const DWORD c = secoes[i].Characteristics;
        EXPECT_FALSE((c & IMAGE_SCN_MEM_WRITE) && (c & IMAGE_SCN_MEM_EXECUTE))
            << NomeDaSecao(secoes[i]);
    }
}

std::vector<char> Arquivo(HMODULE modulo)
{
    wchar_t caminho[MAX_PATH];
    if (GetModuleFileNameW(modulo, caminho, MAX_PATH) == 0)
        return {};
    std::vector<char> bytes;
    if (FILE *arquivo = _wfopen(caminho, L"rb")) {
        char bloco[4096];
        for (std::size_t n; (n = fread(bloco, 1, sizeof bloco, arquivo)) > 0;)
            bytes.insert(bytes.end(), bloco, bloco + n);
        fclose(arquivo);
    }
    return bytes;
}

TEST_F(ComDll, NadaDaMaquinaDeCompilacao)
{
    const auto *nt = Cabecalhos(modulo);
    EXPECT_EQ(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_DEBUG].Size, 0U);
    EXPECT_EQ(nt->FileHeader.PointerToSymbolTable, 0U) << "carries a symbol table";
    EXPECT_EQ(nt->FileHeader.NumberOfSymbols, 0U);
    EXPECT_EQ(nt->FileHeader.TimeDateStamp, 0U) << "carries the time it was linked";

    const std::vector<char> bytes = Arquivo(modulo);
    ASSERT_GT(bytes.size(), 1024U);
    const std::string_view conteudo(bytes.data(), bytes.size());
    for (const std::string_view pasta : {QZP_PASTA_FONTES, QZP_PASTA_COMPILACAO}) {
        EXPECT_EQ(conteudo.find(pasta), std::string_view::npos) << pasta;
        // And as UTF-16, as a wide literal would hold it.
        std::string larga;
        for (const char c : pasta)
            larga += {c, '\0'};
        EXPECT_EQ(conteudo.find(larga), std::string_view::npos) << pasta << " (UTF-16)";
    }
}

} // namespace
