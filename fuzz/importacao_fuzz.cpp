// The header's reader of an image's import and export directories on any
// bytes: it must read nothing it did not first ask about, nothing past the
// image, and find an import or an export only in an image that holds its
// name, an export's address within the image. The input's
// first two bytes mark a stretch of the image as unreadable (offset / 16,
// length), as a packed program's pages may be; the rest is the image.
#include "QZPravelo01Interno.h"
#include "fuzz/confere.h"

#include <sanitizer/asan_interface.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

struct Imagem {
    const unsigned char *inicio;
    std::size_t tamanho;
    std::size_t ilegivel;
    std::size_t comprimentoIlegivel;
};

int Legivel(const void *inicio, std::size_t bytes, void *contexto)
{
    const auto &imagem = *static_cast<const Imagem *>(contexto);
    const auto p = reinterpret_cast<uintptr_t>(inicio);
    const auto base = reinterpret_cast<uintptr_t>(imagem.inicio);
    if (p < base || p - base > imagem.tamanho || bytes > imagem.tamanho - (p - base))
        return 0;
    const std::size_t de = p - base;
    return de + bytes <= imagem.ilegivel || de >= imagem.ilegivel + imagem.comprimentoIlegivel;
}

// The name, with its zero, outside the unreadable stretch; without regard
// to ASCII case when `semCaixa`.
bool Contem(const Imagem &imagem, const char *nome, bool semCaixa)
{
    const std::size_t n = std::strlen(nome) + 1;
    for (std::size_t i = 0; i + n <= imagem.tamanho; ++i) {
        std::size_t j = 0;
        while (j < n && (semCaixa ? std::tolower(imagem.inicio[i + j]) : imagem.inicio[i + j]) ==
                            static_cast<unsigned char>(nome[j]))
            ++j;
        if (j == n && Legivel(imagem.inicio + i, n, const_cast<Imagem *>(&imagem)))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, std::size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    // Exactly the image's bytes, so that AddressSanitizer sees any read past
    // its end; the unreadable stretch is poisoned, so that it sees any read
    // there too.
    const std::size_t bytes = tamanho - 2;
    const auto copia = std::make_unique<unsigned char[]>(bytes == 0 ? 1 : bytes);
    if (bytes != 0)
        std::memcpy(copia.get(), dados + 2, bytes);
    Imagem imagem{copia.get(), bytes, std::size_t{dados[0]} * 16, dados[1]};
    if (imagem.ilegivel > bytes)
        imagem.ilegivel = bytes;
    if (imagem.comprimentoIlegivel > bytes - imagem.ilegivel)
        imagem.comprimentoIlegivel = bytes - imagem.ilegivel;
    ASAN_POISON_MEMORY_REGION(copia.get() + imagem.ilegivel, imagem.comprimentoIlegivel);
    const uint32_t tabela = QZPI_ImportacaoDe(copia.get(), "borlndmm.dll", &Legivel, &imagem);
    const uint32_t obtem =
        QZPI_ExportacaoDe(copia.get(), "@Borlndmm@SysGetMem$qqri", &Legivel, &imagem);
    const uint32_t tamanhoDaImagem = QZPI_TamanhoDaImagem(copia.get(), &Legivel, &imagem);
    ASAN_UNPOISON_MEMORY_REGION(copia.get() + imagem.ilegivel, imagem.comprimentoIlegivel);
    CONFERE(tabela == 0 || (Contem(imagem, "borlndmm.dll", true) && tabela < bytes));
    CONFERE(obtem == 0 ||
            (Contem(imagem, "@Borlndmm@SysGetMem$qqri", false) && obtem < tamanhoDaImagem));
    return 0;
}
