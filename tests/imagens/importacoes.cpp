// The table of images for the readers of a loaded image's import directory,
// and its files (importacoes.h says what they hold).
#include "tests/imagens/importacoes.h"

#include "tests/imagens/imagem.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace qzp::teste {

namespace {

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

[[noreturn]] void Falha(const std::string &oque)
{
    throw std::runtime_error(oque);
}

std::string Arquivo(std::size_t linha)
{
    std::ostringstream nome;
    nome << std::setw(2) << std::setfill('0') << linha << ".img";
    return nome.str();
}

std::string Ilegiveis(const std::vector<uint32_t> &paginas)
{
    if (paginas.empty())
        return "-";
    std::ostringstream texto;
    for (std::size_t i = 0; i < paginas.size(); ++i)
        texto << (i == 0 ? "" : ",") << paginas[i];
    return texto.str();
}

// A decimal number that is the whole of `texto`, or else a failure.
uint32_t Numero(const std::string &texto, const std::string &linha)
{
    std::size_t lidos = 0;
    unsigned long valor = 0;
    try {
        valor = std::stoul(texto, &lidos, 10);
    } catch (const std::logic_error &) {
        lidos = 0;
    }
    if (texto.empty() || lidos != texto.size() || valor > UINT32_MAX)
        Falha("not a number: '" + texto + "' in '" + linha + "'");
    return static_cast<uint32_t>(valor);
}

} // namespace

std::size_t EscreveImportacoes(const std::string &pasta)
{
    std::filesystem::create_directories(pasta);
    std::ostringstream indice;
    indice << "# The images of tests/imagens/importacoes.cpp, which says what this file holds.\n"
           << "# FILE ANSWER UNREADABLE NAME\n"
           << std::size(Casos) << "\n";
    std::size_t linha = 0;
    for (const Caso &caso : Casos) {
        Imagem imagem(caso.modulos, caso.mais);
        if (caso.altera)
            caso.altera(imagem);
        const auto &bytes = imagem.Bytes();
        if (!imagem.Ilegiveis().empty() && bytes.size() % Pagina != 0)
            Falha(std::string(caso.nome) + ": unreadable pages in an image of no whole pages");
        const std::string arquivo = Arquivo(linha++);
        std::ofstream saida(pasta + "/" + arquivo, std::ios::binary | std::ios::trunc);
        saida.write(reinterpret_cast<const char *>(bytes.data()),
                    static_cast<std::streamsize>(bytes.size()));
        if (!saida.flush())
            Falha("cannot write " + pasta + "/" + arquivo);
        indice << arquivo << ' ' << (caso.importa ? Tabela : 0) << ' '
               << Ilegiveis(imagem.Ilegiveis()) << ' ' << caso.nome << '\n';
    }
    // The index last: a folder with an index holds every image it names.
    std::ofstream saida(pasta + "/" + IndiceDeImportacoes, std::ios::binary | std::ios::trunc);
    saida << indice.str();
    if (!saida.flush())
        Falha("cannot write " + pasta + "/" + IndiceDeImportacoes);
    return linha;
}

std::vector<ImagemLida> LeImportacoes(const std::string &pasta)
{
    std::ifstream indice(pasta + "/" + IndiceDeImportacoes, std::ios::binary);
    if (!indice)
        Falha("cannot read " + pasta + "/" + IndiceDeImportacoes);
    std::vector<ImagemLida> lidas;
    std::size_t linhas = 0;
    bool contadas = false;
    std::string linha;
    while (std::getline(indice, linha)) {
        if (!linha.empty() && linha[0] == '#')
            continue;
        if (!contadas) {
            linhas = Numero(linha, linha);
            contadas = true;
            continue;
        }
        std::string campos[3];
        std::size_t de = 0;
        for (std::string &campo : campos) {
            const std::size_t ate = linha.find(' ', de);
            if (ate == std::string::npos)
                Falha("not a row: '" + linha + "'");
            campo = linha.substr(de, ate - de);
            de = ate + 1;
        }
        ImagemLida lida{linha.substr(de), {}, {}, Numero(campos[1], linha)};
        if (campos[2] != "-") {
            std::istringstream paginas(campos[2]);
            for (std::string pagina; std::getline(paginas, pagina, ',');)
                lida.ilegiveis.push_back(Numero(pagina, linha));
        }
        std::ifstream imagem(pasta + "/" + campos[0], std::ios::binary);
        if (!imagem)
            Falha("cannot read " + pasta + "/" + campos[0]);
        lida.bytes.assign(std::istreambuf_iterator<char>(imagem), {});
        lidas.push_back(std::move(lida));
    }
    if (!contadas || lidas.size() != linhas)
        Falha(pasta + "/" + IndiceDeImportacoes + ": " + std::to_string(lidas.size()) +
              " rows, not the " + std::to_string(linhas) + " it counts");
    return lidas;
}

} // namespace qzp::teste
