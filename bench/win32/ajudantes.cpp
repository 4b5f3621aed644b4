#include "bench/win32/ajudantes.h"
#include "QZPravelo01.h"
#include "bench/win32/medida.h"

namespace qzp::bench {

void LacoAjudantes(const void *contexto, std::int64_t voltas)
{
    const auto &curto = *static_cast<const Curto *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        QZP_Texto texto = QZP_CriaTexto(Opaco(curto.unidades), curto.comprimento);
        QZP_LiberaTexto(&texto);
    }
}

void LacoEscolha([[maybe_unused]] const void *contexto, std::int64_t voltas)
{
    for (std::int64_t i = 0; i < voltas; ++i)
        Consome(QZPI_AlocadorDoProcesso().Obtem);
}

} // namespace qzp::bench
