// What every benchmark program shares, natively and under Wine: the texts its
// figures compare, and its figures as rows of one Markdown table. Each row is
// tagged, so that scripts/bench.sh can put the rows of all the programs into
// one table under its head.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace qzp::bench {

// The short pair: two version texts of 8 units that differ in the last.
constexpr std::u16string_view CurtaReferencia = u"1.2.3.46";
constexpr std::u16string_view CurtoBanco = u"1.2.3.45";

// The long pair's length; and a text of a pair of `n` units equal but in the
// last, the reference's ending in u'8', the other's in u'7'.
constexpr std::size_t Longo = std::size_t{1} << 20;
inline std::u16string TextoLongo(std::size_t n, char16_t ultima)
{
    return std::u16string(n - 1, u'7') + ultima;
}

// What a ratio is held to.
enum class Meta { Relatar, NoMaximo, NoMinimo };

inline std::string Formata(const char *formato, double valor)
{
    char texto[48];
    std::snprintf(texto, sizeof texto, formato, valor);
    return texto;
}

inline std::string Tempo(double ns)
{
    if (ns < 1e3)
        return Formata("%.1f ns", ns);
    if (ns < 1e6)
        return Formata("%.2f us", ns / 1e3);
    return Formata("%.2f ms", ns / 1e6);
}

// What the measured adds to what it is held to: the latter's time by the
// ratio less one, so that it agrees with the ratio (median of the rounds')
// rather than with the two medians' difference. Negative when it is faster.
inline std::string Acrescimo(double nsContra, double razao)
{
    return Tempo(nsContra * (razao - 1));
}

inline std::string Vazao(double bytesPorNs)
{
    return Formata("%.1f GB/s", bytesPorNs);
}

// Rows of the table of figures begin with "F|" (scripts/bench.sh writes its
// head), rows of the table of lengths with "C|", the plot's figures with
// "P|"; the rest of what the programs print is their log.

inline void Linha(const std::string &figura, const std::string &medida, const std::string &contra,
                  double razao, Meta meta, double limite)
{
    std::string alvo = "report";
    std::string veredito = "reported";
    if (meta == Meta::NoMaximo) {
        alvo = Formata("<= %.2f x", limite);
        veredito = razao <= limite ? "met" : "**missed**";
    } else if (meta == Meta::NoMinimo) {
        alvo = Formata(">= %.2f x", limite);
        veredito = razao >= limite ? "met" : "**missed**";
    }
    std::printf("F|| %s | %s | %s | %s | %s | %s |\n", figura.c_str(), medida.c_str(),
                contra.c_str(), Formata("%.2f x", razao).c_str(), alvo.c_str(), veredito.c_str());
    std::fflush(stdout);
}

} // namespace qzp::bench
