// The comparison's cases of the C++ tests, native and of the built DLL: the
// rows every host shares (casos_comparacao.inc), then the C++ tests' own. An
// empty text stands for the null reference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qzp::teste {

struct CasoComparacao {
    std::u16string referencia;
    std::u16string banco;
    bool menor;
    const char *porque;
};

// A row of casos_comparacao.inc: its bytes as Latin-1 units.
inline std::u16string Latin1(std::string_view bytes)
{
    std::u16string unidades;
    for (const char c : bytes)
        unidades += static_cast<char16_t>(static_cast<unsigned char>(c));
    return unidades;
}

inline std::vector<CasoComparacao> CasosComparacao()
{
    const std::u16string zero(1, u'\0');
    // Lengths past what 16 bits hold.
    const std::u16string longo(0x10000, u'7');
    const std::u16string maisLongo(0x12345, u'7');
    return {
#define CASO(referencia, banco, menor, porque)                                                     \
    {Latin1({referencia, sizeof(referencia) - 1}), Latin1({banco, sizeof(banco) - 1}),             \
     (menor) != 0, porque},
#include "tests/casos_comparacao.inc"
#undef CASO
        // Units beyond Latin-1, zero units, and long texts.
        {u"\u0100", u"\u00FF", true, "code units, not bytes: 0x00FF before 0x0100"},
        {u"\u0041", u"\uFFFF", false, "units are unsigned: 0xFFFF is the largest"},
        {u"\uFFFF", u"\u8000", true, "units are unsigned: 0x8000 is no negative"},
        {u"\U0001F600", u"\uFFFD", false, "outside the BMP: the high surrogate 0xD83D is compared"},
        {std::u16string(1, char16_t{0xDC00}), std::u16string(1, char16_t{0xD800}), true,
         "unpaired surrogates are plain units"},
        {u"1" + zero + u"1", u"1" + zero, true, "a zero unit is a unit like any other"},
        {u"1" + zero, u"1", true, "a trailing zero unit still counts in the length"},
        {u"1.0.0.0.0.0.0.0\u0100", u"1.0.0.0.0.0.0.0\u00FF", true,
         "code units, not bytes, past the first block of 8"},
        {u"1.0.0.0.0.0.0.0\u7FFF", u"1.0.0.0.0.0.0.0\u8000", false,
         "units are unsigned past the first block of 8: 0x8000 is no negative"},
        {u"1.0.0.0.1.\u8000.0.\u0001.0", u"1.0.0.0.1.\u7FFF.0.\uFFFF.0", true,
         "the first difference decides as unsigned units, with a later opposite one"},
        {longo, u"7", true, "a text of 0x10000 units is not empty"},
        {u"7", longo, false, "nor is it shorter than one unit"},
        {maisLongo + u"1", maisLongo + u"0", true, "a difference after 0x12345 equal units"},
        {maisLongo, maisLongo, false, "two copies of a long text are equal"},
    };
}

} // namespace qzp::teste
