// The tests' texts, in every form a host may pass them, made through the
// header's own record and helpers:
//   Contado       counted, one reference, from QZP_CriaTexto;
//   Constante     the constant count, in writable memory;
//   SoLeitura     a constant in read-only pages, ending where an inaccessible
//                 page begins: a count written or a read past the end faults;
//   TamanhoExato  counted, in a block that ends right after the last unit,
//                 with no zero unit, so that AddressSanitizer sees any read
//                 at or past the end.
// The empty text is the null reference in every form.
#pragma once

#include "QZPravelo01.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace qzp::teste {

enum class Forma { Contado, Constante, SoLeitura, TamanhoExato };
inline constexpr Forma Formas[] = {Forma::Contado, Forma::Constante, Forma::SoLeitura,
                                   Forma::TamanhoExato};

inline const char *Nome(Forma forma)
{
    switch (forma) {
    case Forma::Contado:
        return "counted";
    case Forma::Constante:
        return "constant";
    case Forma::SoLeitura:
        return "read-only constant";
    case Forma::TamanhoExato:
        return "exact-size";
    }
    return "?";
}

inline int32_t Contagem(QZP_Texto texto)
{
    return texto ? QZP_CabecalhoDoTexto(texto)->Contagem : 0;
}

class TextoDeTeste {
  public:
    TextoDeTeste(std::u16string_view unidades, Forma forma) : forma_(forma)
    {
        if (unidades.empty())
            return;
        const auto n = static_cast<int32_t>(unidades.size());
        std::size_t bytes =
            sizeof(QZP_CabecalhoTexto) + (unidades.size() + 1) * sizeof(QZP_Unidade);
        QZP_CabecalhoTexto cabecalho = QZP_CABECALHO_CONSTANTE(n);
        void *bloco = nullptr;
        switch (forma) {
        case Forma::Contado:
            texto_ = QZP_CriaTexto(reinterpret_cast<const QZP_Unidade *>(unidades.data()), n);
            inicial_ = Contagem(texto_);
            return;
        case Forma::Constante:
            bloco = QZP_ALOCA_TEXTO(bytes);
            break;
        case Forma::TamanhoExato:
            bytes -= sizeof(QZP_Unidade);
            cabecalho.Contagem = 1;
            bloco = QZP_ALOCA_TEXTO(bytes);
            break;
        case Forma::SoLeitura:
            bloco = Paginas(bytes);
            break;
        }
        if (!bloco)
            return;
        std::memcpy(bloco, &cabecalho, sizeof cabecalho);
        texto_ = static_cast<QZP_Texto>(
            static_cast<void *>(static_cast<QZP_CabecalhoTexto *>(bloco) + 1));
        std::memcpy(QZP_UnidadesParaEscrever(texto_), unidades.data(),
                    unidades.size() * sizeof(QZP_Unidade));
        if (forma != Forma::TamanhoExato)
            QZP_UnidadesParaEscrever(texto_)[unidades.size()] = 0;
        inicial_ = cabecalho.Contagem;
        if (forma == Forma::SoLeitura)
            Protege();
    }
    ~TextoDeTeste()
    {
        if (!texto_)
            return;
        switch (forma_) {
        case Forma::Contado:
        case Forma::TamanhoExato:
            // The library gave back what it borrowed: this is the last reference.
            QZP_LiberaTexto(&texto_);
            break;
        case Forma::Constante:
            QZP_LIBERA_TEXTO(QZP_CabecalhoDoTexto(texto_));
            break;
        case Forma::SoLeitura:
#if defined(_WIN32)
            VirtualFree(paginas_, 0, MEM_RELEASE);
#else
            munmap(paginas_, tamanhoPaginas_);
#endif
            break;
        }
    }
    TextoDeTeste(const TextoDeTeste &) = delete;
    TextoDeTeste &operator=(const TextoDeTeste &) = delete;

    [[nodiscard]] QZP_Texto Referencia() const
    {
        return texto_;
    }
    // The count is what it was when made: every borrow was given back.
    [[nodiscard]] bool ComoEstava() const
    {
        return Contagem(texto_) == inicial_;
    }

  private:
    static std::size_t Pagina()
    {
#if defined(_WIN32)
        SYSTEM_INFO sistema;
        GetSystemInfo(&sistema);
        return sistema.dwPageSize;
#else
        return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
    }

    // Writable pages for `bytes`, then one inaccessible page; the block ends
    // as close to that page as its record's alignment allows.
    void *Paginas(std::size_t bytes)
    {
        const std::size_t pagina = Pagina();
        tamanhoUtil_ = (bytes + pagina - 1) / pagina * pagina;
        tamanhoPaginas_ = tamanhoUtil_ + pagina;
#if defined(_WIN32)
        paginas_ = VirtualAlloc(nullptr, tamanhoPaginas_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        DWORD antes = 0;
        if (paginas_)
            VirtualProtect(static_cast<char *>(paginas_) + tamanhoUtil_, pagina, PAGE_NOACCESS,
                           &antes);
#else
        paginas_ = mmap(nullptr, tamanhoPaginas_, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (paginas_ == MAP_FAILED)
            paginas_ = nullptr;
        if (paginas_)
            mprotect(static_cast<char *>(paginas_) + tamanhoUtil_, pagina, PROT_NONE);
#endif
        if (!paginas_)
            return nullptr;
        const std::size_t inicio =
            (tamanhoUtil_ - bytes) / alignof(QZP_CabecalhoTexto) * alignof(QZP_CabecalhoTexto);
        return static_cast<char *>(paginas_) + inicio;
    }

    void Protege()
    {
#if defined(_WIN32)
        DWORD antes = 0;
        VirtualProtect(paginas_, tamanhoUtil_, PAGE_READONLY, &antes);
#else
        mprotect(paginas_, tamanhoUtil_, PROT_READ);
#endif
    }

    Forma forma_;
    QZP_Texto texto_ = nullptr;
    int32_t inicial_ = 0;
    void *paginas_ = nullptr;
    std::size_t tamanhoUtil_ = 0;
    std::size_t tamanhoPaginas_ = 0;
};

} // namespace qzp::teste
