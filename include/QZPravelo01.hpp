// QZPravelo01.dll for C++ hosts: a type that owns one reference to a text, a
// view that owns none, the exports in their terms, and UTF-8 in and out.
// Built on the helpers of QZPravelo01.h. Needs C++17.
#pragma once

// The C header says which C++ this is (QZPI_CPLUSPLUS). Told that this header
// includes it, it does not stop below its own minimum: this header's #error
// says what a host needs.
#define QZPI_PELO_HPP
#include "QZPravelo01.h"
#undef QZPI_PELO_HPP

#if !defined(QZPI_CPLUSPLUS) || QZPI_CPLUSPLUS < 201703L
#error                                                                                             \
    "QZPravelo01.hpp needs C++17 or later (-std=c++17, /std:c++17). C hosts include QZPravelo01.h"
#elif defined(QZPRAVELO01_SEM_AUXILIARES)
#error                                                                                             \
    "QZPravelo01.hpp needs the helpers that QZPRAVELO01_SEM_AUXILIARES leaves out, to make and free its texts. Hosts without them include QZPravelo01.h"
#else

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#if QZPI_CPLUSPLUS >= 202002L && defined(__cpp_impl_three_way_comparison)
#include <compare>
#endif

namespace qzpi {
// A text's units as the view that C++ has for them.
inline std::u16string_view UnidadesDe(QZP_Texto texto) noexcept
{
    return {reinterpret_cast<const char16_t *>(QZP_UnidadesTexto(texto)),
            static_cast<std::size_t>(QZP_ComprimentoTexto(texto))};
}
} // namespace qzpi

namespace QZPravelo01 {

// UTF-16 code units to UTF-8, as QZP_UnidadesParaUtf8 writes them: an
// unpaired surrogate becomes U+FFFD.
inline std::string ParaUtf8(std::u16string_view unidades)
{
    const auto *origem = reinterpret_cast<const QZP_Unidade *>(unidades.data());
    std::string utf8(QZP_UnidadesParaUtf8(nullptr, 0, origem, unidades.size()), '\0');
    // The zero after the last byte is the string's own.
    QZP_UnidadesParaUtf8(utf8.data(), utf8.size() + 1, origem, unidades.size());
    return utf8;
}

// UTF-8 to UTF-16 code units. Throws std::invalid_argument, naming the byte,
// on anything that is not well-formed UTF-8: a stray or missing continuation
// byte, an overlong form, an encoded surrogate, or a value past U+10FFFF.
inline std::u16string DeUtf8(std::string_view utf8)
{
    std::u16string unidades;
    unidades.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&](std::size_t j) { return static_cast<unsigned char>(utf8[j]); };
        const unsigned char b = byte(i);
        // The bytes that follow a lead byte, the bits it gives, and the least
        // value its form may carry.
        std::size_t seguintes = 0;
        char32_t c = b;
        char32_t minimo = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            seguintes = 1;
            c = b & 0x1Fu;
            minimo = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            seguintes = 2;
            c = b & 0x0Fu;
            minimo = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            seguintes = 3;
            c = b & 0x07u;
            minimo = 0x10000;
        }
        bool valido = b < 0x80 || seguintes > 0;
        for (std::size_t k = 1; valido && k <= seguintes; ++k) {
            valido = i + k < utf8.size() && (byte(i + k) & 0xC0u) == 0x80;
            c = valido ? (c << 6) | (byte(i + k) & 0x3Fu) : c;
        }
        if (!valido || c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            throw std::invalid_argument("QZPravelo01: invalid UTF-8 at byte " + std::to_string(i));
        if (c >= 0x10000) {
            unidades += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            unidades += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unidades += static_cast<char16_t>(c);
        }
        i += seguintes + 1;
    }
    return unidades;
}

#if defined(__cpp_char8_t) && defined(__cpp_lib_char8_t)
// u8"..." and std::u8string, C++20's UTF-8.
inline std::u16string DeUtf8(std::u8string_view utf8)
{
    return DeUtf8(std::string_view(reinterpret_cast<const char *>(utf8.data()), utf8.size()));
}
#endif

class Texto {
  public:
    Texto() noexcept = default;
    // Explicit, since they allocate: a u"..." goes where a Texto is wanted
    // only when asked to. Throw std::bad_alloc when memory runs out.
    explicit Texto(std::u16string_view unidades) : referencia_(Cria(unidades)) {}
#if defined(_WIN32)
    // On Windows wchar_t is a UTF-16 code unit.
    explicit Texto(std::wstring_view unidades)
        : Texto(std::u16string_view(reinterpret_cast<const char16_t *>(unidades.data()),
                                    unidades.size()))
    {
    }
#endif
    // Also std::invalid_argument when the UTF-8 is not well formed.
    static Texto DeUtf8(std::string_view utf8)
    {
        return Texto(QZPravelo01::DeUtf8(utf8));
    }
#if defined(__cpp_char8_t) && defined(__cpp_lib_char8_t)
    static Texto DeUtf8(std::u8string_view utf8)
    {
        return Texto(QZPravelo01::DeUtf8(utf8));
    }
#endif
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
    ~Texto()
    {
        QZP_LiberaTexto(&referencia_);
    }

    [[nodiscard]] QZP_Texto Referencia() const noexcept
    {
        return referencia_;
    }
    // The variable itself, for an export that stores its result there.
    [[nodiscard]] QZP_Texto *Variavel() noexcept
    {
        return &referencia_;
    }
    [[nodiscard]] std::size_t Comprimento() const noexcept
    {
        return static_cast<std::size_t>(QZP_ComprimentoTexto(referencia_));
    }
    // Valid while this Texto holds its reference.
    [[nodiscard]] std::u16string_view Unidades() const noexcept
    {
        return qzpi::UnidadesDe(referencia_);
    }
    [[nodiscard]] std::u16string Copia() const
    {
        return std::u16string(Unidades());
    }
    [[nodiscard]] std::string ParaUtf8() const
    {
        return QZPravelo01::ParaUtf8(Unidades());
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

// A text seen without a reference of its own: a Texto's, a constant of
// QZP_TEXTO_CONSTANTE, or any other text the caller holds. It counts nothing,
// and is valid while the text it sees is held, as a std::u16string_view is.
// It is always a text with its record, which the DLL takes: a std::u16string
// has none, so no Vista is made of one, nor left seeing a temporary one.
class Vista {
  public:
    Vista() noexcept = default;
    // Implicit, so that a Texto and a constant go wherever a Vista does.
    Vista(QZP_Texto referencia) noexcept : referencia_(referencia) {}
    Vista(const Texto &texto) noexcept : referencia_(texto.Referencia()) {}

    [[nodiscard]] QZP_Texto Referencia() const noexcept { return referencia_; }
    [[nodiscard]] std::u16string_view Unidades() const noexcept
    {
        return qzpi::UnidadesDe(referencia_);
    }

  private:
    QZP_Texto referencia_ = nullptr;
};

inline std::string ParaUtf8(Vista texto)
{
    return ParaUtf8(texto.Unidades());
}

} // namespace QZPravelo01

namespace qzpi {
// What a Vista is made from: a Texto, a Vista, a QZP_Texto.
template <typename T>
inline constexpr bool EhTexto = std::is_convertible_v<const T &, QZPravelo01::Vista>;
// What holds UTF-16 units of its own and no record: u"...", a std::u16string,
// a std::u16string_view.
template <typename T>
inline constexpr bool EhUnidades =
    !EhTexto<T> && std::is_convertible_v<const T &, std::u16string_view>;

// Two sides that VersaoBancoEhMenor answers itself: either holds units, and
// the other is units or a text.
template <typename R, typename B>
inline constexpr bool ComUnidades = (EhUnidades<R> && (EhUnidades<B> || EhTexto<B>)) ||
                                    (EhTexto<R> && EhUnidades<B>);

// Either side of a comparison, seen for the comparison alone: a text or units
// of the host's. One conversion from each, so that u"..." and a
// std::u16string, which a Vista takes neither of, meet a Texto directly.
class Operando {
  public:
    // A bare reference, NULL and 0 included, as a Vista took them before
    // the standard strings came in: `t == NULL` asks for the empty text.
    Operando(QZP_Texto texto) noexcept : unidades_(QZPravelo01::Vista(texto).Unidades()) {}
    template <typename T, std::enable_if_t<EhTexto<T>, int> = 0>
    Operando(const T &texto) noexcept : unidades_(QZPravelo01::Vista(texto).Unidades())
    {
    }
    template <typename T, std::enable_if_t<EhUnidades<T>, int> = 0>
    Operando(const T &unidades) noexcept : unidades_(unidades)
    {
    }

    [[nodiscard]] std::u16string_view Unidades() const noexcept { return unidades_; }

  private:
    std::u16string_view unidades_;
};
} // namespace qzpi

namespace QZPravelo01 {

// The library's order, computed here with no call into the DLL: code unit by
// code unit, each an unsigned 16-bit number, a proper prefix first. b < r
// exactly when DLL_VersaoBancoEhMenor(r, b). Texts, and a text beside units
// of the host's.
inline bool operator==(qzpi::Operando a, qzpi::Operando b) noexcept
{
    return a.Unidades() == b.Unidades();
}
inline bool operator!=(qzpi::Operando a, qzpi::Operando b) noexcept
{
    return !(a == b);
}
inline bool operator<(qzpi::Operando a, qzpi::Operando b) noexcept
{
    return a.Unidades() < b.Unidades();
}
inline bool operator>(qzpi::Operando a, qzpi::Operando b) noexcept
{
    return b < a;
}
inline bool operator<=(qzpi::Operando a, qzpi::Operando b) noexcept
{
    return !(b < a);
}
inline bool operator>=(qzpi::Operando a, qzpi::Operando b) noexcept
{
    return !(a < b);
}
#if defined(__cpp_lib_three_way_comparison)
inline std::strong_ordering operator<=>(qzpi::Operando a, qzpi::Operando b) noexcept
{
    return a.Unidades() <=> b.Unidades();
}
#endif

#if defined(_WIN32)
inline bool VersaoBancoEhMenor(Vista referencia, Vista banco) noexcept
{
    return DLL_VersaoBancoEhMenor(referencia.Referencia(), banco.Referencia()) != 0;
}

// Units of the host's on either side, which have no record to pass: answered
// here, in the DLL's order, as the export would answer. No text is made for
// the call, so this, like the export, cannot fail.
template <typename R, typename B, std::enable_if_t<qzpi::ComUnidades<R, B>, int> = 0>
bool VersaoBancoEhMenor(const R &referencia, const B &banco) noexcept
{
    return qzpi::Operando(banco) < qzpi::Operando(referencia);
}

// Out of memory arrives as the library's structured exception, not as
// std::bad_alloc: see ABI.md, "Failure".
inline Texto VersaoPravelo01()
{
    Texto versao;
    DLL_VersaoPravelo01(versao.Variavel());
    return versao;
}
#endif

} // namespace QZPravelo01

// A text hashes as its units do, as a std::u16string of them: consistent with
// ==, across Texto, Vista and the standard strings alike.
template <> struct std::hash<QZPravelo01::Vista> {
    std::size_t operator()(QZPravelo01::Vista texto) const noexcept
    {
        return std::hash<std::u16string_view>{}(texto.Unidades());
    }
};
template <> struct std::hash<QZPravelo01::Texto> : std::hash<QZPravelo01::Vista> {
};

#endif // C++17
