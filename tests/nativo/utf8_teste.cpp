// The headers' UTF-8 conversions: what hosts and pravelo.exe write out and
// read in, the C helper into a buffer of the caller's.
#include "QZPravelo01.hpp"
#include "tests/casos_comparacao.h"
#include "tests/textos.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using QZPravelo01::DeUtf8;
using QZPravelo01::ParaUtf8;
using QZPravelo01::Texto;

// Units and bytes that are the same text: each converts to the other.
struct Par {
    std::u16string unidades;
    std::string utf8;
    const char *porque;
};

const Par Pares[] = {
    {u"", "", "the empty text"},
    {u"1.0.0.0", "1.0.0.0", "ASCII stays as it is"},
    {std::u16string(1, u'\0'), std::string(1, '\0'), "a zero unit is a character like others"},
    {u"\u007F", "\x7F", "the last one-byte form"},
    {u"\u0080", "\xC2\x80", "the first two-byte form"},
    {u"M\u00EDnimo", "M\xC3\xADnimo", "the i with acute of the version line"},
    {u"\u07FF", "\xDF\xBF", "the last two-byte form"},
    {u"\u0800", "\xE0\xA0\x80", "the first three-byte form"},
    {u"\uD7FF", "\xED\x9F\xBF", "just below the surrogates"},
    {u"\uE000", "\xEE\x80\x80", "just above the surrogates"},
    {u"\uFFFD", "\xEF\xBF\xBD", "the replacement character itself"},
    {u"\uFFFF", "\xEF\xBF\xBF", "the last three-byte form"},
    {u"\U00010000", "\xF0\x90\x80\x80", "the first surrogate pair, the first four-byte form"},
    {u"\U0001F600", "\xF0\x9F\x98\x80", "a surrogate pair"},
    {u"\U0010FFFF", "\xF4\x8F\xBF\xBF", "the last code point"},
    {u"a\U0001F600b\u00EDc",
     "a\xF0\x9F\x98\x80"
     "b\xC3\xAD"
     "c",
     "forms mixed"},
};

// C++20's char8_t: u8"..." and std::u8string read as the same bytes.
std::u8string U8(std::string_view bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(Utf8, NasDuasDirecoes)
{
    for (const auto &par : Pares) {
        EXPECT_EQ(ParaUtf8(par.unidades), par.utf8) << par.porque;
        EXPECT_EQ(DeUtf8(par.utf8), par.unidades) << par.porque;
        EXPECT_EQ(DeUtf8(U8(par.utf8)), par.unidades) << par.porque;
        EXPECT_EQ(Texto(par.unidades).ParaUtf8(), par.utf8) << par.porque;
        EXPECT_EQ(Texto::DeUtf8(par.utf8).Unidades(), par.unidades) << par.porque;
        EXPECT_EQ(Texto::DeUtf8(U8(par.utf8)).Unidades(), par.unidades) << par.porque;
    }
    EXPECT_EQ(Texto::DeUtf8(u8"M\u00EDnimo").Unidades(), u"M\u00EDnimo");
}

// UTF-16 that is not well formed still goes out: each unpaired surrogate as
// U+FFFD, what surrounds it untouched.
const Par SurrogatesSemPar[] = {
    {{0xD800}, "\xEF\xBF\xBD", "a high surrogate alone"},
    {{0xDFFF}, "\xEF\xBF\xBD", "a low surrogate alone"},
    {{u'a', 0xD83D}, "a\xEF\xBF\xBD", "a high surrogate at the end"},
    {{0xD83D, u'a'},
     "\xEF\xBF\xBD"
     "a",
     "a high surrogate before something else"},
    {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD", "low then high: two, not a pair"},
    {{0xD83D, 0xD83D, 0xDE00},
     "\xEF\xBF\xBD\xF0\x9F\x98\x80",
     "the second high surrogate pairs with the low one"},
    {{0xD83D, 0xDE00, 0xDE00},
     "\xF0\x9F\x98\x80\xEF\xBF\xBD",
     "a pair, then a low surrogate left over"},
};

TEST(Utf8, SurrogateSemParViraFFFD)
{
    for (const auto &caso : SurrogatesSemPar) {
        EXPECT_EQ(ParaUtf8(caso.unidades), caso.utf8) << caso.porque;
        EXPECT_EQ(Texto(caso.unidades).ParaUtf8(), caso.utf8) << caso.porque;
    }
}

// The C helper, snprintf's way, into a buffer of exactly each size that
// tells, so that AddressSanitizer sees a byte written past it: none at all,
// only the zero, one byte short of the text and its zero, exactly enough, and
// for a short text every size between, where the cut may fall inside a
// character. It answers the whole text's bytes every time; the buffer holds
// the whole characters that fit, then the zero. The text's units end where
// its block does, so that a unit read past the last is seen too.
void ConfereEmCadaTamanho(std::u16string_view unidades, std::string_view utf8, const char *porque)
{
    const qzp::teste::TextoDeTeste texto(unidades, qzp::teste::Forma::TamanhoExato);
    const auto *origem = reinterpret_cast<const QZP_Unidade *>(unidades.data());
    EXPECT_EQ(QZP_UnidadesParaUtf8(nullptr, 0, origem, unidades.size()), utf8.size()) << porque;
    std::vector<std::size_t> tamanhos = {0, 1, utf8.size(), utf8.size() + 1};
    for (std::size_t tamanho = 2; tamanho < utf8.size() && utf8.size() <= 64; ++tamanho)
        tamanhos.push_back(tamanho);
    for (const std::size_t tamanho : tamanhos) {
        std::size_t cabem = tamanho > 0 ? tamanho - 1 : 0;
        if (cabem >= utf8.size())
            cabem = utf8.size();
        while (cabem < utf8.size() && (static_cast<unsigned char>(utf8[cabem]) & 0xC0) == 0x80)
            --cabem;
        for (const bool doTexto : {false, true}) {
            const auto bytes = std::make_unique<char[]>(tamanho);
            const std::size_t necessarios =
                doTexto ? QZP_TextoParaUtf8(bytes.get(), tamanho, texto.Referencia())
                        : QZP_UnidadesParaUtf8(bytes.get(), tamanho, origem, unidades.size());
            EXPECT_EQ(necessarios, utf8.size()) << porque << ", " << tamanho << " bytes";
            if (tamanho == 0)
                continue;
            EXPECT_EQ(std::string_view(bytes.get(), cabem), utf8.substr(0, cabem))
                << porque << ", " << tamanho << " bytes";
            EXPECT_EQ(bytes[cabem], '\0') << porque << ", " << tamanho << " bytes";
        }
    }
}

TEST(Utf8, DoCEmCadaTamanhoDeBuffer)
{
    for (const auto &par : Pares)
        ConfereEmCadaTamanho(par.unidades, par.utf8, par.porque);
    for (const auto &caso : SurrogatesSemPar)
        ConfereEmCadaTamanho(caso.unidades, caso.utf8, caso.porque);
    // The comparison's cases, long texts and unpaired surrogates among them:
    // what ParaUtf8 gives, which is well-formed UTF-8.
    for (const auto &caso : qzp::teste::CasosComparacao()) {
        for (const std::u16string *unidades : {&caso.referencia, &caso.banco}) {
            const std::string utf8 = ParaUtf8(*unidades);
            EXPECT_NO_THROW(static_cast<void>(DeUtf8(utf8))) << caso.porque;
            ConfereEmCadaTamanho(*unidades, utf8, caso.porque);
        }
    }
}

// Bytes that are not UTF-8 are refused, with the offset where the bad
// sequence starts; a Texto is not made from them.
TEST(Utf8, MalFormadoEhRecusado)
{
    const struct {
        std::string_view utf8;
        std::size_t byte;
        const char *porque;
    } casos[] = {
        {"\x80", 0, "a stray continuation byte"},
        {"ab\xBF", 2, "a stray continuation byte after ASCII"},
        {"\xC3\xAD\xAD", 2, "one continuation byte too many"},
        {"\xC3", 0, "a two-byte form cut at the end"},
        {"a\xE2\x82", 1, "a three-byte form cut at the end"},
        {"\xF0\x9F\x98", 0, "a four-byte form cut at the end"},
        {std::string_view("\xE2\x82\xAC", 2), 0,
         "cut by the end of the view, though the byte after it in memory would continue it"},
        {"\xC3"
         "a",
         0, "a lead byte followed by ASCII"},
        {"\xE2\x82"
         "a",
         0, "a three-byte form missing its last byte"},
        {"\xC0\xAF", 0, "an overlong two-byte slash"},
        {"\xC1\xBF", 0, "an overlong two-byte form"},
        {"\xE0\x80\xAF", 0, "an overlong three-byte slash"},
        {"\xE0\x9F\xBF", 0, "an overlong three-byte form, just below U+0800"},
        {"\xF0\x8F\xBF\xBF", 0, "an overlong four-byte form, just below U+10000"},
        {"\xED\xA0\x80", 0, "an encoded high surrogate"},
        {"\xED\xBF\xBF", 0, "an encoded low surrogate"},
        {"\xED\xA0\xBD\xED\xB8\x80", 0, "a surrogate pair encoded as two characters"},
        {"\xF4\x90\x80\x80", 0, "past U+10FFFF"},
        {"\xF5\x80\x80\x80", 0, "lead byte F5"},
        {"\xF8\x88\x80\x80\x80", 0, "lead byte F8, an old five-byte form"},
        {"\xFC\x84\x80\x80\x80\x80", 0, "lead byte FC, an old six-byte form"},
        {"ok\xFE", 2, "byte FE"},
        {"\xFF", 0, "byte FF"},
    };
    for (const auto &caso : casos) {
        const std::string onde = "byte " + std::to_string(caso.byte);
        try {
            const std::u16string unidades = DeUtf8(caso.utf8);
            ADD_FAILURE() << caso.porque << ": accepted as " << unidades.size() << " units";
        } catch (const std::invalid_argument &erro) {
            EXPECT_TRUE(std::string_view(erro.what()).ends_with(onde))
                << caso.porque << ": " << erro.what();
        }
        EXPECT_THROW(static_cast<void>(Texto::DeUtf8(caso.utf8)), std::invalid_argument)
            << caso.porque;
        EXPECT_THROW(static_cast<void>(DeUtf8(U8(caso.utf8))), std::invalid_argument)
            << caso.porque;
    }
}

} // namespace
