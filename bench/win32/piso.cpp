// QZPPiso.dll: the floor of the comparison's export. It does what the
// export's contract cannot do without, and nothing more: it takes one
// reference on each argument and gives both back. Built by the same driver,
// with the same flags and the same entry as QZPravelo01.dll.
#define QZPRAVELO01_CONSTRUINDO
#include "QZPravelo01.h"

#include "frame/texto.h"

#define QZP_ENTRADA __attribute__((force_align_arg_pointer))

extern "C" {

__declspec(dllexport) QZP_ENTRADA int32_t QZP_CONVENCAO
    PisoComparacao(QZP_Texto VersaoReferencia, QZP_Texto VersaoBanco)
{
    const qzp::Referencia r(VersaoReferencia);
    const qzp::Referencia b(VersaoBanco);
    return 0;
}

} // extern "C"
