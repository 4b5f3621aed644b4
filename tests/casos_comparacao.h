// The comparison's cases, shared by the native tests and the tests of the
// built DLL. An empty text stands for the null reference.
#pragma once

#include <string>
#include <vector>

namespace qzp::teste {

struct CasoComparacao {
    std::u16string referencia;
    std::u16string banco;
    bool menor;
    const char *porque;
};

inline std::vector<CasoComparacao> CasosComparacao()
{
    const std::u16string zero(1, u'\0');
    // Lengths past what 16 bits hold.
    const std::u16string longo(0x10000, u'7');
    const std::u16string maisLongo(0x12345, u'7');
    return {
        {u"2.0", u"1.9", true, "1 sorts before 2"},
        {u"1.9", u"2.0", false, "2 sorts after 1"},
        {u"2.0", u"2.0", false, "equal is not lower"},
        {u"2.0.1", u"2.0", true, "a proper prefix sorts first"},
        {u"2.0", u"2.0.1", false, "the longer sorts after its prefix"},
        {u"9", u"10", true, "digits are not read as numbers"},
        {u"1.9", u"1.10", true, "the third units are 1 and 9"},
        {u"1.0", u"", true, "the empty text sorts first"},
        {u"", u"1.0", false, "nothing sorts before the empty text"},
        {u"", u"", false, "two empty texts are equal"},
        {u"a", u"B", true, "no case folding: B is 0x42, a is 0x61"},
        {u"1.0", u" 1.0", true, "no trimming: the blank is 0x20"},
        {u"\u0100", u"\u00FF", true, "code units, not bytes: 0x00FF before 0x0100"},
        {u"\u0041", u"\uFFFF", false, "units are unsigned: 0xFFFF is the largest"},
        {u"\uFFFF", u"\u8000", true, "units are unsigned: 0x8000 is no negative"},
        {u"\U0001F600", u"\uFFFD", false, "outside the BMP: the high surrogate 0xD83D is compared"},
        {std::u16string(1, char16_t{0xDC00}), std::u16string(1, char16_t{0xD800}), true,
         "unpaired surrogates are plain units"},
        {u"1" + zero + u"1", u"1" + zero, true, "a zero unit is a unit like any other"},
        {u"1" + zero, u"1", true, "a trailing zero unit still counts in the length"},
        {u"1.0.0.0.0.0.0.0.0.0.0.1", u"1.0.0.0.0.0.0.0.0.0.0.0", true,
         "a difference past the first 16 units"},
        {u"1.0.0.0.0.0.0.0.0.0.0.0", u"1.0.0.0.0.0.0.0.0.0.0.0.", false,
         "a longer text past the first 16 units"},
        {u"1.0.0.0.0.0.0.0\u0100", u"1.0.0.0.0.0.0.0\u00FF", true,
         "code units, not bytes, past the first block of 8"},
        {u"1.0.0.0.0.0.0.0\u7FFF", u"1.0.0.0.0.0.0.0\u8000", false,
         "units are unsigned past the first block of 8: 0x8000 is no negative"},
        // The first difference decides, though a later one the other way
        // round lies in the same 8 units: in the first vector, and past it.
        {u"1.3.0.9.0", u"1.2.0.A.0", true, "the first difference decides, in the first 8 units"},
        {u"1.2.0.A.0", u"1.3.0.9.0", false, "and the other way round"},
        {u"1.0.0.0.1.3.0.9.0", u"1.0.0.0.1.2.0.A.0", true,
         "the first difference decides, in units 8 to 15"},
        {u"1.0.0.0.1.2.0.A.0", u"1.0.0.0.1.3.0.9.0", false, "and the other way round"},
        {u"1.0.0.0.1.\u8000.0.\u0001.0", u"1.0.0.0.1.\u7FFF.0.\uFFFF.0", true,
         "the first difference decides as unsigned units, with a later opposite one"},
        {longo, u"7", true, "a text of 0x10000 units is not empty"},
        {u"7", longo, false, "nor is it shorter than one unit"},
        {maisLongo + u"1", maisLongo + u"0", true, "a difference after 0x12345 equal units"},
        {maisLongo, maisLongo, false, "two copies of a long text are equal"},
    };
}

} // namespace qzp::teste
