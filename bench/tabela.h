// The benchmarks' figures, as rows of one Markdown table. Each row is tagged,
// so that scripts/bench.sh can put the rows of both programs into one table.
#pragma once

#include <cstdio>
#include <string>

namespace qzp::bench {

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

// Rows of the table of figures begin with "F|", rows of the table of lengths
// with "C|"; the rest of what the programs print is their log.
inline void CabecalhoFiguras()
{
    std::printf("F|| Figure | Measured | Against | Ratio | Goal | Verdict |\n"
                "F||---|---|---|---|---|---|\n");
}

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
