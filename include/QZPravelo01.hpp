// QZPravelo01.dll for C++ hosts: a type that owns one reference to a text,
// and the exports in its terms. Built on the helpers of QZPravelo01.h.
#pragma once

#include "QZPravelo01.h"

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace QZPravelo01 {

class Texto {
  public:
    Texto() noexcept = default;
    // Throws std::bad_alloc when memory runs out.
    explicit Texto(std::u16string_view unidades) : referencia_(Cria(unidades)) {}
    // Takes over a reference the caller holds.
    static Texto Adota(QZP_Texto referencia) noexcept
    {
        Texto texto;
        texto.referencia_ = referencia;
        return texto;
    }

    Texto(const Texto &outro) noexcept : referencia_(QZP_ReferenciaTexto(outro.referencia_)) {}
    Texto(Texto &&outro) noexcept : referencia_(std::exchange(outro.referencia_, nullptr)) {}
    Texto &operator=(Texto outro) noexcept
    {
        std::swap(referencia_, outro.referencia_);
        return *this;
    }
    ~Texto() { QZP_LiberaTexto(&referencia_); }

    [[nodiscard]] QZP_Texto Referencia() const noexcept { return referencia_; }
    // The variable itself, for an export that stores its result there.
    [[nodiscard]] QZP_Texto *Variavel() noexcept { return &referencia_; }
    [[nodiscard]] std::size_t Comprimento() const noexcept
    {
        return static_cast<std::size_t>(QZP_ComprimentoTexto(referencia_));
    }
    [[nodiscard]] std::u16string Copia() const
    {
        std::u16string copia(Comprimento(), u'\0');
        for (std::size_t i = 0; i < copia.size(); ++i)
            copia[i] = static_cast<char16_t>(referencia_[i]);
        return copia;
    }

  private:
    static QZP_Texto Cria(std::u16string_view unidades)
    {
        if (unidades.empty())
            return nullptr;
        if (unidades.size() > INT32_MAX)
            throw std::bad_alloc();
        QZP_Texto texto = QZP_CriaTexto(reinterpret_cast<const QZP_Unidade *>(unidades.data()),
                                        static_cast<int32_t>(unidades.size()));
        if (!texto)
            throw std::bad_alloc();
        return texto;
    }

    QZP_Texto referencia_ = nullptr;
};

#if defined(_WIN32)
inline bool VersaoBancoEhMenor(const Texto &referencia, const Texto &banco) noexcept
{
    return DLL_VersaoBancoEhMenor(referencia.Referencia(), banco.Referencia()) != 0;
}

// Out of memory arrives as the library's structured exception, not as
// std::bad_alloc: see docs/ABI.md.
inline Texto VersaoPravelo01()
{
    Texto versao;
    DLL_VersaoPravelo01(versao.Variavel());
    return versao;
}
#endif

} // namespace QZPravelo01
