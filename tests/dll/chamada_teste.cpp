// The calling convention as a host built by any compiler relies on it: the
// callee removes its arguments, keeps EBX, ESI, EDI and EBP, fills the whole
// result word, and works from a stack aligned to 4 bytes only.
#include "tests/dll/chamada.h"
#include "tests/dll/dll.h"

#include <functional>
#include <string>

namespace {

using qzp::teste::ComDll;
using QZPravelo01::Texto;

uint32_t Palavra(const void *ponteiro)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ponteiro));
}

TEST_F(ComDll, ConvencaoDeChamada)
{
    // Long enough for the vector path, differing past the first block.
    const Texto referencia(u"2024.01.01-0000000002");
    const Texto banco(u"2024.01.01-0000000001");
    Texto resultado(u"antigo");

    struct Chamada {
        const char *nome;
        const void *funcao;
        std::vector<uint32_t> argumentos;
        uint32_t removidos;
        std::function<void(uint32_t eax, const std::string &onde)> confere;
    };
    const Chamada chamadas[] = {
        {"DLL_VersaoBancoEhMenor (true)",
         reinterpret_cast<const void *>(dll.VersaoBancoEhMenor),
         {Palavra(referencia.Referencia()), Palavra(banco.Referencia())},
         8,
         [](uint32_t eax, const std::string &onde) { EXPECT_EQ(eax, 1U) << onde; }},
        {"DLL_VersaoBancoEhMenor (false)",
         reinterpret_cast<const void *>(dll.VersaoBancoEhMenor),
         {Palavra(banco.Referencia()), Palavra(referencia.Referencia())},
         8,
         [](uint32_t eax, const std::string &onde) {
             EXPECT_EQ(eax, 0U) << onde << ": the whole word is 0 on false";
         }},
        {"DLL_VersaoBancoEhMenor (equal)",
         reinterpret_cast<const void *>(dll.VersaoBancoEhMenor),
         {Palavra(banco.Referencia()), Palavra(banco.Referencia())},
         8,
         [](uint32_t eax, const std::string &onde) { EXPECT_EQ(eax, 0U) << onde; }},
        {"DLL_VersaoPravelo01",
         reinterpret_cast<const void *>(dll.VersaoPravelo01),
         {Palavra(resultado.Variavel())},
         4,
         [&](uint32_t, const std::string &onde) {
             EXPECT_EQ(resultado.Copia().substr(0, 4), u"DLL ") << onde;
         }},
        {"DLL_InicializaPravelo01",
         reinterpret_cast<const void *>(dll.InicializaPravelo01),
         {},
         0,
         [](uint32_t, const std::string &) {}},
        {"DLL_FinalizaPravelo01",
         reinterpret_cast<const void *>(dll.FinalizaPravelo01),
         {},
         0,
         [](uint32_t, const std::string &) {}},
    };

    for (const auto &chamada : chamadas) {
        for (const uint32_t desalinho : {0U, 4U, 8U, 12U}) {
            // Not SCOPED_TRACE: it starts a thread (tests/um_fio_ao_fim.cpp).
            const std::string onde =
                std::string(chamada.nome) + ", stack off by " + std::to_string(desalinho);
            Observacao observacao{};
            ChamaObservando(chamada.funcao, chamada.argumentos.data(),
                            static_cast<uint32_t>(chamada.argumentos.size()), desalinho,
                            &observacao);
            EXPECT_EQ(observacao.removidos, chamada.removidos) << onde;
            EXPECT_EQ(observacao.ebx, ValoresDosRegistradores[0]) << onde;
            EXPECT_EQ(observacao.esi, ValoresDosRegistradores[1]) << onde;
            EXPECT_EQ(observacao.edi, ValoresDosRegistradores[2]) << onde;
            EXPECT_EQ(observacao.ebp, ValoresDosRegistradores[3]) << onde;
            chamada.confere(observacao.eax, onde);
        }
    }
    EXPECT_EQ(qzp::teste::Contagem(referencia.Referencia()), 1);
    EXPECT_EQ(qzp::teste::Contagem(banco.Referencia()), 1);
    EXPECT_EQ(qzp::teste::Contagem(resultado.Referencia()), 1);
}

} // namespace
