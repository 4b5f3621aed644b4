// The header's reader of a loaded image's import and export directories,
// which decide where texts live, on small images (tests/imagens/): well
// formed, malformed, and partly unreadable. It runs inside every host process
// as it loads, so no image may make it fault: the image lies in pages
// followed by an inaccessible one, and its unreadable pages are inaccessible
// too, so that a read the reader did not first ask about faults the test.
#include "QZPravelo01Interno.h"
#include "tests/imagens/imagem.h"
#include "tests/imagens/importacoes.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qzp::teste {
namespace {

// The image mapped as a process would hold it: its bytes end exactly where
// an inaccessible page begins, and its unreadable pages are inaccessible.
class Mapeada {
  public:
    Mapeada(const std::vector<unsigned char> &bytes, const std::vector<uint32_t> &ilegiveis)
    {
        const std::size_t paginas = (bytes.size() + Pagina - 1) / Pagina;
        tamanho_ = (paginas + 1) * Pagina;
        void *mapa =
            mmap(nullptr, tamanho_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapa == MAP_FAILED)
            throw std::runtime_error("mmap");
        mapa_ = static_cast<unsigned char *>(mapa);
        // When the image's size is no whole number of pages, it starts
        // inside its first page, so that it still ends against the guard.
        base_ = mapa_ + paginas * Pagina - bytes.size();
        std::memcpy(base_, bytes.data(), bytes.size());
        inicio_ = base_;
        fim_ = base_ + bytes.size();
        Protege(mapa_ + paginas * Pagina);
        for (const uint32_t pagina : ilegiveis) {
            ilegiveis_.push_back(base_ + pagina * Pagina);
            Protege(base_ + pagina * Pagina);
        }
    }
    explicit Mapeada(const Imagem &imagem) : Mapeada(imagem.Bytes(), imagem.Ilegiveis()) {}
    ~Mapeada() { munmap(mapa_, tamanho_); }
    Mapeada(const Mapeada &) = delete;
    Mapeada &operator=(const Mapeada &) = delete;

    [[nodiscard]] uint32_t Importacao(const char *nome)
    {
        return QZPI_ImportacaoDe(base_, nome, &Legivel, this);
    }
    [[nodiscard]] bool Importa(const char *nome) { return Importacao(nome) != 0; }
    [[nodiscard]] uint32_t Exportacao(const char *nome)
    {
        return QZPI_ExportacaoDe(base_, nome, &Legivel, this);
    }
    [[nodiscard]] int Perguntas() const { return perguntas_; }

  private:
    // A page of the mapping made inaccessible; one of no whole page, or past
    // the mapping, fails the test rather than stay readable.
    void Protege(unsigned char *pagina)
    {
        if (pagina < mapa_ || pagina + Pagina > mapa_ + tamanho_ ||
            mprotect(pagina, Pagina, PROT_NONE) != 0) {
            munmap(mapa_, tamanho_);
            throw std::runtime_error("mprotect");
        }
    }

    static int Legivel(const void *inicio, std::size_t bytes, void *contexto)
    {
        auto &imagem = *static_cast<Mapeada *>(contexto);
        ++imagem.perguntas_;
        const auto p = reinterpret_cast<uintptr_t>(inicio);
        if (p < reinterpret_cast<uintptr_t>(imagem.inicio_) ||
            p > reinterpret_cast<uintptr_t>(imagem.fim_) ||
            bytes > reinterpret_cast<uintptr_t>(imagem.fim_) - p)
            return 0;
        for (const unsigned char *pagina : imagem.ilegiveis_) {
            const auto a = reinterpret_cast<uintptr_t>(pagina);
            if (p < a + Pagina && p + bytes > a)
                return 0;
        }
        return 1;
    }

    unsigned char *mapa_ = nullptr;
    std::size_t tamanho_ = 0;
    unsigned char *base_ = nullptr;
    const unsigned char *inicio_ = nullptr;
    const unsigned char *fim_ = nullptr;
    std::vector<const unsigned char *> ilegiveis_;
    int perguntas_ = 0;
};

// The table of images both readers run (tests/imagens/importacoes.cpp),
// through its files: what the Pascal reader's test reads is what the header's
// reader answers here.
TEST(Importacao, ImagensBemEMalFormadas)
{
    char modelo[] = "/tmp/qzp_importacoes_XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    const std::string pasta = modelo;
    const std::size_t escritas = EscreveImportacoes(pasta);
    const auto imagens = LeImportacoes(pasta);
    std::filesystem::remove_all(pasta);
    EXPECT_EQ(imagens.size(), escritas);
    for (const ImagemLida &imagem : imagens) {
        Mapeada mapeada(imagem.bytes, imagem.ilegiveis);
        // Where the module is found, its address table, which the loader
        // filled with the module's addresses.
        EXPECT_EQ(mapeada.Importacao(ModuloDasImportacoes), imagem.resposta) << imagem.nome;
        EXPECT_GT(mapeada.Perguntas(), 0) << imagem.nome;
    }
}

// The same images answer for the other names they import.
TEST(Importacao, OutrosNomes)
{
    const Imagem imagem({"KERNEL32.dll", "borlndmm.dll", "user32.dll"});
    Mapeada mapeada(imagem);
    EXPECT_TRUE(mapeada.Importa("kernel32.dll"));
    EXPECT_TRUE(mapeada.Importa("USER32.DLL"));
    EXPECT_FALSE(mapeada.Importa("msvcrt.dll"));
    EXPECT_FALSE(mapeada.Importa(""));
}

// The entries of borlndmm.dll, and another, at addresses of the image's code.
const std::vector<Exportacao> Entradas = {{"@Borlndmm@SysGetMem$qqri", 0x1010},
                                          {"@Borlndmm@SysFreeMem$qqrpv", 0x1020},
                                          {"Outra", 0x1030}};

struct CasoDeExportacao {
    const char *nome;
    bool mais;
    std::function<void(Imagem &)> altera;
    uint32_t obtem; // where SysGetMem is found, 0 for nowhere
};

const CasoDeExportacao CasosDeExportacao[] = {
    {"PE32", false, nullptr, 0x1010},
    {"PE32+", true, nullptr, 0x1010},
    {"the only export", false,
     [](Imagem &i) {
         i.Exporta({{"@Borlndmm@SysGetMem$qqri", 0x2000}});
     },
     0x2000},
    // Names that are not it: exact spelling only.
    {"in other case", false,
     [](Imagem &i) {
         i.Exporta({{"@borlndmm@SysGetMem$qqri", 0x1010}});
     },
     0},
    {"a longer name", false,
     [](Imagem &i) {
         i.Exporta({{"@Borlndmm@SysGetMem$qqrii", 0x1010}});
     },
     0},
    {"a shorter name", false,
     [](Imagem &i) {
         i.Exporta({{"@Borlndmm@SysGetMem$qqr", 0x1010}});
     },
     0},
    // Not code of the image's own.
    {"a forwarder", false,
     [](Imagem &i) {
         i.Exporta({{"@Borlndmm@SysGetMem$qqri", Exportacoes + 8}});
     },
     0},
    {"an address of 0", false,
     [](Imagem &i) {
         i.Exporta({{"@Borlndmm@SysGetMem$qqri", 0}});
     },
     0},
    {"an address past SizeOfImage", false,
     [](Imagem &i) {
         i.Exporta({{"@Borlndmm@SysGetMem$qqri", Paginas * Pagina}});
     },
     0},
    // Malformed directories.
    {"no export directory", false, [](Imagem &i) { i.Escreve32(i.DiretorioDeExportacoes(), 0); },
     0},
    {"the directory past SizeOfImage", false,
     [](Imagem &i) { i.Escreve32(i.DiretorioDeExportacoes(), Paginas * Pagina - 20); }, 0},
    {"an ordinal past the functions", false, [](Imagem &i) { i.Escreve16(Ordinais, 3); }, 0},
    {"no functions", false, [](Imagem &i) { i.Escreve32(Exportacoes + 20, 0); }, 0},
    {"names beyond the image", false, [](Imagem &i) { i.Escreve32(Exportacoes + 24, 0x40000000); },
     0},
    {"names that wrap", false, [](Imagem &i) { i.Escreve32(Exportacoes + 24, 0xC0000000); }, 0},
    {"the functions' table that wraps", false,
     [](Imagem &i) { i.Escreve32(Exportacoes + 28, 0xFFFFFFFC); }, 0},
    {"a name address past SizeOfImage", false,
     [](Imagem &i) { i.Escreve32(NomesExportados, 0xFFFFFFF0); }, 0},
    {"unreadable headers", false, [](Imagem &i) { i.Ilegivel(0); }, 0},
};

TEST(Importacao, Exportacoes)
{
    for (const CasoDeExportacao &caso : CasosDeExportacao) {
        Imagem imagem({"KERNEL32.dll"}, caso.mais);
        imagem.Exporta(Entradas);
        if (caso.altera)
            caso.altera(imagem);
        Mapeada mapeada(imagem);
        EXPECT_EQ(mapeada.Exportacao("@Borlndmm@SysGetMem$qqri"), caso.obtem) << caso.nome;
    }
    Imagem imagem({"KERNEL32.dll"});
    imagem.Exporta(Entradas);
    Mapeada mapeada(imagem);
    EXPECT_EQ(mapeada.Exportacao("@Borlndmm@SysFreeMem$qqrpv"), 0x1020U);
    EXPECT_EQ(mapeada.Exportacao("Outra"), 0x1030U);
    EXPECT_EQ(mapeada.Exportacao("Nenhuma"), 0U);
}

} // namespace
} // namespace qzp::teste
