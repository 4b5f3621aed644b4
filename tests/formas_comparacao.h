// Each comparison case with its texts in every pair of the forms a host may
// pass them in (tests/textos.h). Afterwards every text's count is back where
// it was, since arguments are only borrowed.
#pragma once

#include "QZPravelo01.h"
#include "tests/casos_comparacao.h"
#include "tests/textos.h"

#include <gtest/gtest.h>

#include <string>

namespace qzp::teste {

// `compara(caso, referencia, banco, onde)` checks one call; `onde` names the
// case and the forms for its messages.
template <typename Compara> void ComparaEmCadaForma(Compara compara)
{
    for (const auto &caso : CasosComparacao()) {
        for (const Forma formaReferencia : Formas) {
            for (const Forma formaBanco : Formas) {
                const TextoDeTeste referencia(caso.referencia, formaReferencia);
                const TextoDeTeste banco(caso.banco, formaBanco);
                compara(caso, referencia.Referencia(), banco.Referencia(),
                        std::string(caso.porque) + " (" + Nome(formaReferencia) + " and " +
                            Nome(formaBanco) + ")");
                EXPECT_TRUE(referencia.ComoEstava() && banco.ComoEstava()) << caso.porque;
            }
        }
    }
}

} // namespace qzp::teste
