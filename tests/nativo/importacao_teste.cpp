// The header's reader of a loaded image's import and export directories,
// which decide where texts live, on small images made here: well formed,
// malformed, and partly unreadable. It runs inside every host process as it loads, so no
// image may make it fault: the image lies in pages followed by an
// inaccessible one, and its unreadable pages are inaccessible too, so that
// a read the reader did not first ask about faults the test.
#include "QZPravelo01Interno.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where the parts of the image lie, one page each.
constexpr uint32_t Pagina = 4096;
constexpr uint32_t Nt = 0x80;
constexpr uint32_t Opcional = Nt + 24;
constexpr uint32_t Diretorio = Pagina;
constexpr uint32_t Nomes = 2 * Pagina;
constexpr uint32_t Paginas = 3;
// Every descriptor's address table.
constexpr uint32_t Tabela = Nomes + Pagina / 2;
// The export directory and its tables, in the headers' page.
constexpr uint32_t Exportacoes = 0x400;
constexpr uint32_t Funcoes = 0x440;
constexpr uint32_t NomesExportados = 0x480;
constexpr uint32_t Ordinais = 0x4C0;
constexpr uint32_t TextosExportados = 0x500;

using Exportacao = std::pair<std::string, uint32_t>;

class Imagem {
  public:
    // A PE32 image (PE32+ when `mais`) that imports each of `modulos`, in
    // order, in its ordinary import directory.
    explicit Imagem(const std::vector<std::string> &modulos, bool mais = false)
        : bytes_(Paginas * Pagina), mais_(mais)
    {
        Escreve16(0, 0x5A4D); // MZ
        Escreve32(0x3C, Nt);
        Escreve32(Nt, 0x00004550); // PE\0\0
        Escreve16(Nt + 4, mais ? 0x8664 : 0x14C);
        Escreve16(Nt + 20, mais ? 240 : 224);
        Escreve16(Opcional, mais ? 0x20B : 0x10B);
        Escreve32(Opcional + 56, Paginas * Pagina);
        Escreve32(Contagem(), 16);
        Escreve32(Importacoes(), Diretorio);
        Escreve32(Importacoes() + 4, static_cast<uint32_t>(20 * (modulos.size() + 1)));
        uint32_t nome = Nomes;
        for (std::size_t i = 0; i < modulos.size(); ++i) {
            const auto descritor = Descritor(i);
            Escreve32(descritor, Tabela);      // the names' look-up table
            Escreve32(descritor + 12, nome);   // the module's name
            Escreve32(descritor + 16, Tabela); // its address table
            std::memcpy(&bytes_[nome], modulos[i].c_str(), modulos[i].size() + 1);
            nome += static_cast<uint32_t>(modulos[i].size() + 1);
        }
    }

    // Exports each name at its address.
    void Exporta(const std::vector<Exportacao> &exportacoes)
    {
        const auto quantas = static_cast<uint32_t>(exportacoes.size());
        Escreve32(DiretorioDeExportacoes(), Exportacoes);
        Escreve32(DiretorioDeExportacoes() + 4, 40);
        Escreve32(Exportacoes + 20, quantas);
        Escreve32(Exportacoes + 24, quantas);
        Escreve32(Exportacoes + 28, Funcoes);
        Escreve32(Exportacoes + 32, NomesExportados);
        Escreve32(Exportacoes + 36, Ordinais);
        uint32_t texto = TextosExportados;
        for (uint32_t i = 0; i < quantas; ++i) {
            Escreve32(Funcoes + 4 * i, exportacoes[i].second);
            Escreve32(NomesExportados + 4 * i, texto);
            Escreve16(Ordinais + 2 * i, i);
            std::memcpy(&bytes_.at(texto), exportacoes[i].first.c_str(),
                        exportacoes[i].first.size() + 1);
            texto += static_cast<uint32_t>(exportacoes[i].first.size() + 1);
        }
    }

    static uint32_t Descritor(std::size_t i) { return Diretorio + static_cast<uint32_t>(20 * i); }
    [[nodiscard]] uint32_t DiretorioDeExportacoes() const { return Opcional + (mais_ ? 112 : 96); }
    [[nodiscard]] uint32_t Contagem() const { return Opcional + (mais_ ? 108 : 92); }
    [[nodiscard]] uint32_t Importacoes() const { return Opcional + (mais_ ? 112 : 96) + 8; }

    void Escreve16(uint32_t em, uint32_t valor)
    {
        bytes_.at(em) = static_cast<unsigned char>(valor);
        bytes_.at(em + 1) = static_cast<unsigned char>(valor >> 8);
    }
    void Escreve32(uint32_t em, uint32_t valor)
    {
        Escreve16(em, valor & 0xFFFF);
        Escreve16(em + 2, valor >> 16);
    }
    // The first module's name becomes the twelve letters of borlndmm.dll in
    // the image's last bytes, with no room left for its zero; the image
    // claims `tamanho` bytes.
    void NomeNoFim(uint32_t tamanho)
    {
        const auto em = static_cast<uint32_t>(bytes_.size() - 12);
        std::memcpy(&bytes_.at(em), "borlndmm.dll", 12);
        Escreve32(Descritor(0) + 12, em);
        Escreve32(Opcional + 56, tamanho);
    }
    // Drops the image's last bytes, so that it ends at `fim`.
    void Corta(uint32_t fim) { bytes_.resize(fim); }
    // A page of the image that cannot be read, as a packer may leave one.
    void Ilegivel(uint32_t pagina) { ilegiveis_.push_back(pagina); }

    [[nodiscard]] const std::vector<unsigned char> &Bytes() const { return bytes_; }
    [[nodiscard]] const std::vector<uint32_t> &Ilegiveis() const { return ilegiveis_; }

  private:
    std::vector<unsigned char> bytes_;
    bool mais_;
    std::vector<uint32_t> ilegiveis_;
};

// The image mapped as a process would hold it: its bytes end exactly where
// an inaccessible page begins, and its unreadable pages are inaccessible.
class Mapeada {
  public:
    explicit Mapeada(const Imagem &imagem)
    {
        const auto &bytes = imagem.Bytes();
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
        mprotect(mapa_ + paginas * Pagina, Pagina, PROT_NONE);
        for (const uint32_t pagina : imagem.Ilegiveis()) {
            ilegiveis_.push_back(base_ + pagina * Pagina);
            mprotect(base_ + pagina * Pagina, Pagina, PROT_NONE);
        }
    }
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

const std::vector<std::string> Comuns = {"KERNEL32.dll", "borlndmm.dll", "user32.dll"};

struct Caso {
    const char *nome;
    std::vector<std::string> modulos;
    bool mais;
    std::function<void(Imagem &)> altera;
    bool importa;
};

const Caso Casos[] = {
    // What counts.
    {"PE32, among others", Comuns, false, nullptr, true},
    {"PE32+, among others", Comuns, true, nullptr, true},
    {"alone", {"borlndmm.dll"}, false, nullptr, true},
    {"in capitals", {"BORLNDMM.DLL"}, false, nullptr, true},
    {"in mixed case", {"kernel32.dll", "BorlndMM.Dll"}, true, nullptr, true},
    // Names that are not it.
    {"other modules", {"kernel32.dll", "msvcrt.dll"}, false, nullptr, false},
    {"a longer name", {"borlndmm.dll2", "xborlndmm.dll"}, false, nullptr, false},
    {"a shorter name", {"borlndmm.dl", "borlndmm"}, false, nullptr, false},
    {"a name with another byte", {"borlndmm.dl\xCC", "borlndmm-dll"}, false, nullptr, false},
    // Descriptors past the loader's end.
    {"after a descriptor without a name", Comuns, false,
     [](Imagem &i) { i.Escreve32(Imagem::Descritor(0) + 12, 0); }, false},
    {"after a descriptor without an address table", Comuns, false,
     [](Imagem &i) { i.Escreve32(Imagem::Descritor(0) + 16, 0); }, false},
    {"no import directory", Comuns, false, [](Imagem &i) { i.Escreve32(i.Importacoes(), 0); },
     false},
    // Malformed headers.
    {"no MZ", Comuns, false, [](Imagem &i) { i.Escreve16(0, 0x5A4E); }, false},
    {"NT headers past the image", Comuns, false,
     [](Imagem &i) { i.Escreve32(0x3C, Paginas * Pagina - 8); }, false},
    {"NT headers at the address space's end", Comuns, false,
     [](Imagem &i) { i.Escreve32(0x3C, 0xFFFFFFF0); }, false},
    {"no PE signature", Comuns, false, [](Imagem &i) { i.Escreve32(Nt, 0x00004551); }, false},
    {"an unknown optional header", Comuns, false, [](Imagem &i) { i.Escreve16(Opcional, 0x107); },
     false},
    {"PE32+ magic on a PE32 layout", Comuns, false, [](Imagem &i) { i.Escreve16(Opcional, 0x20B); },
     false},
    {"an optional header too short for the directory", Comuns, false,
     [](Imagem &i) { i.Escreve16(Nt + 20, 96 + 8); }, false},
    {"one data directory", Comuns, true, [](Imagem &i) { i.Escreve32(i.Contagem(), 1); }, false},
    // Addresses outside SizeOfImage, or that cannot be read.
    {"an image that claims less than its headers", Comuns, false,
     [](Imagem &i) { i.Escreve32(Opcional + 56, Opcional + 40); }, false},
    {"the import directory past SizeOfImage", Comuns, false,
     [](Imagem &i) { i.Escreve32(Opcional + 56, Diretorio); }, false},
    {"a descriptor across SizeOfImage", Comuns, false,
     [](Imagem &i) { i.Escreve32(Opcional + 56, Imagem::Descritor(1) + 10); }, false},
    {"the name past SizeOfImage",
     {"borlndmm.dll"},
     false,
     [](Imagem &i) { i.Escreve32(Opcional + 56, Nomes + 6); },
     false},
    {"the name with no room for its zero",
     {"borlndmm.dll"},
     false,
     [](Imagem &i) { i.Escreve32(Opcional + 56, Nomes + 12); },
     false},
    // The name's twelve letters end the image; its zero would lie past it.
    {"the name's zero past SizeOfImage",
     {"x"},
     false,
     [](Imagem &i) { i.NomeNoFim(Paginas * Pagina); },
     false},
    {"the name's zero past what is mapped",
     {"x"},
     false,
     [](Imagem &i) { i.NomeNoFim(0xFFFFFFFF); },
     false},
    {"a name address that wraps",
     {"borlndmm.dll"},
     false,
     [](Imagem &i) { i.Escreve32(Imagem::Descritor(0) + 12, 0xFFFFFFFC); },
     false},
    {"a SizeOfImage larger than what is mapped", Comuns, false,
     [](Imagem &i) {
         // Descriptors, none with a zero, run on to the mapping's end.
         i.Escreve32(Opcional + 56, 0xFFFFFFFF);
         for (uint32_t em = Diretorio; em < Paginas * Pagina; em += 4)
             i.Escreve32(em, 0x01010101);
     },
     false},
    {"an image cut short of its headers", Comuns, false, [](Imagem &i) { i.Corta(Nt + 40); },
     false},
    {"an image cut inside a descriptor", Comuns, false,
     [](Imagem &i) {
         i.Escreve32(Opcional + 56, 0xFFFFFFFF);
         i.Corta(Imagem::Descritor(0) + 14);
     },
     false},
    {"an address table past SizeOfImage", Comuns, false,
     [](Imagem &i) { i.Escreve32(Opcional + 56, Tabela + 2); }, false},
    {"an unreadable import directory", Comuns, false, [](Imagem &i) { i.Ilegivel(1); }, false},
    {"unreadable names", Comuns, false, [](Imagem &i) { i.Ilegivel(2); }, false},
    {"unreadable headers", Comuns, false, [](Imagem &i) { i.Ilegivel(0); }, false},
};

TEST(Importacao, ImagensBemEMalFormadas)
{
    for (const Caso &caso : Casos) {
        Imagem imagem(caso.modulos, caso.mais);
        if (caso.altera)
            caso.altera(imagem);
        Mapeada mapeada(imagem);
        // Where the module is found, its address table, which the loader
        // filled with the module's addresses.
        EXPECT_EQ(mapeada.Importacao("borlndmm.dll"), caso.importa ? Tabela : 0) << caso.nome;
        EXPECT_GT(mapeada.Perguntas(), 0) << caso.nome;
    }
}

// The same images answer for the other names they import.
TEST(Importacao, OutrosNomes)
{
    const Imagem imagem(Comuns);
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
