// QZPPiso.dll: the floor of the comparison's export. It is QZPravelo01.dll's
// own source, with its entry block and its link's stack options, plus
// one export that does what the comparison's contract cannot do without, and
// nothing more: it takes one reference on each argument and gives both back.
#include "QZPravelo01.cpp"

extern "C" __declspec(dllexport) int32_t QZP_CONVENCAO
    PisoComparacao(QZP_Texto VersaoReferencia, QZP_Texto VersaoBanco)
{
    const qzp::Emprestimo referencia(VersaoReferencia, __builtin_return_address(0));
    const qzp::Emprestimo banco(VersaoBanco, __builtin_return_address(0));
    return 0;
}
