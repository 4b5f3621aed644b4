// Small PE images as the loader would map them, well formed or not, for the
// tests of the readers of a loaded image's import and export directories:
// the header's (QZPI_ImportacaoDe, QZPI_ExportacaoDe) and
// QZPravelo01Memoria's. Platform-independent C++17.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace qzp::teste {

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
            std::memcpy(&bytes_.at(nome), modulos[i].c_str(), modulos[i].size() + 1);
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

} // namespace qzp::teste
