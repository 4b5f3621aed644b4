#include <windows.h>

#define QZP_ALOCA_TEXTO(bytes) HeapAlloc(GetProcessHeap(), 0, (bytes))
#define QZP_LIBERA_TEXTO(bloco) HeapFree(GetProcessHeap(), 0, (bloco))

#include "QZPravelo01.h"
#include "bench/win32/ajudantes.h"
#include "bench/win32/medida.h"

namespace qzp::bench {

void LacoAjudantesDiretos(const void *contexto, std::int64_t voltas)
{
    const auto &curto = *static_cast<const Curto *>(contexto);
    for (std::int64_t i = 0; i < voltas; ++i) {
        QZP_Texto texto = QZP_CriaTexto(Opaco(curto.unidades), curto.comprimento);
        QZP_LiberaTexto(&texto);
    }
}

} // namespace qzp::bench
