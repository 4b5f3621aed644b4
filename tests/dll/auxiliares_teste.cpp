// The header's helpers as a Windows host compiles them, 32-bit and 64-bit:
// the record of a constant, byte by byte at the offsets the binary interface
// gives, from C and from C++; QZP_LiberaTexto empties the variable; and the
// longest text the helpers make is the last whose block size does not wrap;
// and the check the helpers and the DLL read images by, on pages of each kind.
#include "QZPravelo01.h"
#include "QZPravelo01Interno.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" QZP_Texto QZPT_ConstanteCurtaC(void);
extern "C" QZP_Texto QZPT_ConstanteComAcentoC(void);

namespace {

QZP_TEXTO_CONSTANTE(ConstanteCurta, u"2.0");
QZP_TEXTO_CONSTANTE(ConstanteComAcento, u"M\u00EDnimo");

template <class T> T Le(QZP_Texto texto, std::ptrdiff_t deslocamento)
{
    T valor;
    std::memcpy(&valor, reinterpret_cast<const unsigned char *>(texto) + deslocamento,
                sizeof valor);
    return valor;
}

// Code page at reference - 12, element size at - 10, count at - 8, length at
// - 4; on 64-bit four zero bytes at - 16; the units, then a zero unit.
TEST(Auxiliares, RegistroDaConstante)
{
    struct Caso {
        const char *nome;
        QZP_Texto texto;
        std::u16string_view unidades;
    };
    const Caso casos[] = {
        {"C++, ASCII", ConstanteCurta, u"2.0"},
        {"C++, U+00ED", ConstanteComAcento, u"M\u00EDnimo"},
        {"C, ASCII", QZPT_ConstanteCurtaC(), u"2.0"},
        {"C, U+00ED", QZPT_ConstanteComAcentoC(), u"M\u00EDnimo"},
    };
    for (const Caso &caso : casos) {
        ASSERT_NE(caso.texto, nullptr) << caso.nome;
        if (sizeof(void *) == 8) {
            EXPECT_EQ(Le<std::uint32_t>(caso.texto, -16), 0u) << caso.nome;
        }
        EXPECT_EQ(Le<std::uint16_t>(caso.texto, -12), 1200) << caso.nome;
        EXPECT_EQ(Le<std::uint16_t>(caso.texto, -10), 2) << caso.nome;
        EXPECT_EQ(Le<std::int32_t>(caso.texto, -8), -1) << caso.nome;
        EXPECT_EQ(Le<std::int32_t>(caso.texto, -4), static_cast<std::int32_t>(caso.unidades.size()))
            << caso.nome;
        for (std::size_t i = 0; i <= caso.unidades.size(); ++i) {
            EXPECT_EQ(Le<char16_t>(caso.texto, static_cast<std::ptrdiff_t>(2 * i)),
                      i < caso.unidades.size() ? caso.unidades[i] : u'\0')
                << caso.nome << ", unit " << i;
        }
    }
}

// The variable is empty after, whatever it held: a host that releases twice
// then releases nothing the second time.
TEST(Auxiliares, LiberaTextoEsvaziaAVariavel)
{
    const QZP_Unidade unidades[] = {'1', '.', '9'};
    QZP_Texto contado = QZP_CriaTexto(unidades, 3);
    QZP_Texto compartilhado = QZP_ReferenciaTexto(contado);
    QZP_Texto constante = ConstanteCurta;
    QZP_Texto nulo = nullptr;
    for (QZP_Texto *variavel : {&compartilhado, &contado, &constante, &nulo}) {
        QZP_LiberaTexto(variavel);
        EXPECT_EQ(*variavel, nullptr);
        QZP_LiberaTexto(variavel);
        EXPECT_EQ(*variavel, nullptr);
    }
    EXPECT_EQ(Le<std::int32_t>(ConstanteCurta, -8), -1);
}

// The block of the longest text: the record, the units and the zero unit,
// within what size_t holds; one unit more is refused before any allocation.
static_assert((SIZE_MAX - sizeof(QZP_CabecalhoTexto)) / sizeof(QZP_Unidade) >=
                  QZP_COMPRIMENTO_MAXIMO + 1,
              "the longest text's block size wraps");
static_assert(QZP_COMPRIMENTO_MAXIMO <= INT32_MAX, "a length the record cannot hold");

TEST(Auxiliares, UmaUnidadeAlemDoMaximoNaoSeFaz)
{
    EXPECT_EQ(QZP_NovoTexto(QZP_COMPRIMENTO_MAXIMO + 1), nullptr);
    EXPECT_EQ(QZP_NovoTexto(SIZE_MAX), nullptr);
    if (sizeof(void *) == 4) {
        // 32-bit: the limit is where the block size would wrap, below INT32_MAX.
        EXPECT_EQ(QZP_COMPRIMENTO_MAXIMO,
                  (SIZE_MAX - sizeof(QZP_CabecalhoTexto)) / sizeof(QZP_Unidade) - 1);
    }
}

// Readable is committed and readable: no guard page, no page without
// access, nothing merely reserved; a range is readable only whole; and a
// region remembered from one read answers only for itself.
TEST(Auxiliares, LegivelNoProcesso)
{
    SYSTEM_INFO sistema;
    GetSystemInfo(&sistema);
    const SIZE_T pagina = sistema.dwPageSize;
    // Four pages: read-write, no access, guarded, reserved only.
    auto *base =
        static_cast<unsigned char *>(VirtualAlloc(nullptr, 4 * pagina, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(VirtualAlloc(base, pagina, MEM_COMMIT, PAGE_READWRITE), nullptr);
    ASSERT_NE(VirtualAlloc(base + pagina, pagina, MEM_COMMIT, PAGE_NOACCESS), nullptr);
    ASSERT_NE(VirtualAlloc(base + 2 * pagina, pagina, MEM_COMMIT, PAGE_READONLY | PAGE_GUARD),
              nullptr);
    struct Caso {
        const char *nome;
        const unsigned char *inicio;
        SIZE_T bytes;
        int legivel;
    };
    const Caso casos[] = {
        {"read-write", base, pagina, 1},       {"its last byte", base + pagina - 1, 1, 1},
        {"no access", base + pagina, 16, 0},   {"across into no access", base + pagina - 8, 16, 0},
        {"guarded", base + 2 * pagina, 16, 0}, {"reserved only", base + 3 * pagina, 16, 0},
    };
    for (const Caso &caso : casos) {
        EXPECT_EQ(QZPI_LegivelNoProcesso(caso.inicio, caso.bytes, nullptr), caso.legivel)
            << caso.nome;
        QZPI_RegiaoLegivel lida = {0, 0};
        EXPECT_EQ(QZPI_LegivelNoProcesso(base, 16, &lida), 1) << caso.nome;
        EXPECT_EQ(QZPI_LegivelNoProcesso(caso.inicio, caso.bytes, &lida), caso.legivel)
            << caso.nome << ", after a read of the first page";
    }
    VirtualFree(base, 0, MEM_RELEASE);
}

} // namespace
