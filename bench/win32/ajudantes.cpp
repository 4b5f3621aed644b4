#include "bench/win32/ajudantes.h"
#include "QZPravelo01.h"
#include "QZPravelo01Interno.h"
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
    for (std::int64_t i = 0; i < voltas; ++i) {
        HMODULE modulo = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&LacoEscolha), &modulo);
        Consome(QZPI_AlocadorDoModulo(modulo, nullptr).Obtem);
    }
}

} // namespace qzp::bench
