// The version line joined with any middle text, into a variable that holds
// anything, while allocations fail as the input says: each allocation takes
// the input's next bit, so a failing input replays exactly. A join either
// gives the whole line and releases the variable's old text once, or fails
// exactly when an allocation failed, with the variable and every count as
// they were and no block left behind.
#include "frame/texto.h"
#include "fuzz/confere.h"
#include "tests/linha_de_versao.h"
#include "tests/nativo/alocador_teste.h"
#include "tests/textos.h"
#include "version/texto_versao.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <string>

namespace {

using qzp::teste::Contagem;
using qzp::teste::Forma;
using qzp::teste::TextoDeTeste;

constexpr int MaisPassos = 64;

const std::u16string Prefixo = QZP_TESTE_PREFIXO_UTF16;
const std::u16string Sufixo = QZP_TESTE_SUFIXO_UTF16;

// A text of the host's, counted or constant: the library's allocator never
// sees it made, and the host keeps one reference to it to the end.
std::unique_ptr<TextoDeTeste> TextoDoHospede(const std::u16string &unidades, bool constante)
{
    return std::make_unique<TextoDeTeste>(unidades, constante ? Forma::Constante : Forma::Contado);
}

std::u16string Unidades(QZP_Texto texto)
{
    return std::u16string(reinterpret_cast<const char16_t *>(QZP_UnidadesTexto(texto)),
                          qzp::Comprimento(texto));
}

std::u16string LeMeio(FuzzedDataProvider &entrada)
{
    // One middle in eight repeats its units, up to lengths past 0x10000.
    const bool longo = entrada.ConsumeIntegral<uint8_t>() < 0x20;
    const auto repeticoes = longo ? entrada.ConsumeIntegralInRange<std::size_t>(1, 0x2000) : 1;
    const auto quantas = entrada.ConsumeIntegralInRange<std::size_t>(0, 16);
    std::u16string base;
    for (std::size_t i = 0; i < quantas; ++i)
        base += static_cast<char16_t>(entrada.ConsumeIntegral<uint16_t>());
    std::u16string meio;
    for (std::size_t r = 0; r < repeticoes && meio.size() + base.size() <= MaiorComprimento; ++r)
        meio += base;
    return meio;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, std::size_t tamanho)
{
    FuzzedDataProvider entrada(dados, tamanho);
    bool falhou = false;
    const qzp::teste::FalhaDeAlocacao falhas([&] {
        const bool falha = entrada.ConsumeBool();
        falhou = falhou || falha;
        return falha;
    });
    const std::ptrdiff_t vivosNoInicio = qzp::teste::BlocosVivos();

    // The host's texts: the middle, and one the variable may hold. Each keeps
    // one reference of the host's to the end.
    std::u16string meio = LeMeio(entrada);
    auto donoMeio = TextoDoHospede(meio, entrada.ConsumeBool());
    const auto donoOutro = TextoDoHospede(u"outro", entrada.ConsumeBool());
    QZP_Texto textoMeio = donoMeio->Referencia();
    const QZP_Texto outro = donoOutro->Referencia();
    QZP_Texto variavel = nullptr;

    for (int passo = 0; passo < MaisPassos && entrada.remaining_bytes() > 0; ++passo) {
        switch (entrada.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            // The variable takes a new value: empty, the middle or the other
            // text, or it keeps the line it holds.
            QZP_Texto novo = nullptr;
            switch (entrada.ConsumeIntegralInRange(0, 3)) {
            case 0:
                break;
            case 1:
                novo = textoMeio;
                break;
            case 2:
                novo = outro;
                break;
            default:
                novo = variavel;
                break;
            }
            QZP_ReferenciaTexto(novo);
            qzp::AtribuiTexto(&variavel, novo, qzp::teste::ChamadorDoTeste);
            break;
        }
        case 1: {
            // A new middle; the variable may still hold the old one.
            if (variavel == textoMeio)
                qzp::AtribuiTexto(&variavel, nullptr, qzp::teste::ChamadorDoTeste);
            meio = LeMeio(entrada);
            donoMeio = TextoDoHospede(meio, entrada.ConsumeBool());
            textoMeio = donoMeio->Referencia();
            break;
        }
        default: {
            const bool comMeio = entrada.ConsumeBool();
            const std::u16string esperado =
                Prefixo + (comMeio ? meio : u"" QZPRAVELO01_VERSAO_TEXTO) + Sufixo;
            const QZP_Texto antigo = variavel;
            // One more reference on the old text, to see it given back.
            QZP_ReferenciaTexto(antigo);
            const QZP_Texto textos[] = {antigo, textoMeio, outro};
            int32_t contagens[3];
            for (int i = 0; i < 3; ++i)
                contagens[i] = Contagem(textos[i]);
            const std::ptrdiff_t vivos = qzp::teste::BlocosVivos();
            falhou = false;
            const bool feito =
                comMeio ? qzp::JuntaTextoVersao(&variavel, textoMeio, qzp::teste::ChamadorDoTeste)
                        : qzp::VersaoPravelo01(&variavel, qzp::teste::ChamadorDoTeste);
            CONFERE(feito == !falhou);
            // Only the variable's old text loses a reference, and only on success.
            for (int i = 0; i < 3; ++i) {
                const bool perde = feito && textos[i] && textos[i] == antigo &&
                                   contagens[i] != QZP_CONTAGEM_CONSTANTE;
                CONFERE(Contagem(textos[i]) == contagens[i] - (perde ? 1 : 0));
            }
            if (feito) {
                CONFERE(variavel != nullptr && variavel != antigo);
                CONFERE(Unidades(variavel) == esperado);
                CONFERE(QZP_UnidadesTexto(variavel)[esperado.size()] == 0);
                CONFERE(Contagem(variavel) == 1);
                CONFERE(qzp::teste::BlocosVivos() == vivos + 1);
            } else {
                CONFERE(variavel == antigo);
                CONFERE(qzp::teste::BlocosVivos() == vivos);
            }
            qzp::DevolveReferencia(antigo, qzp::teste::ChamadorDoTeste);
            break;
        }
        }
    }

    // The library gives back the variable's text; the host's own texts are
    // still held, so nothing of theirs is freed there.
    qzp::AtribuiTexto(&variavel, nullptr, qzp::teste::ChamadorDoTeste);
    CONFERE(qzp::teste::BlocosVivos() == vivosNoInicio);
    CONFERE(Contagem(outro) == 1 || Contagem(outro) == QZP_CONTAGEM_CONSTANTE);
    CONFERE(Contagem(textoMeio) == 0 || Contagem(textoMeio) == 1 ||
            Contagem(textoMeio) == QZP_CONTAGEM_CONSTANTE);
    return 0;
}
