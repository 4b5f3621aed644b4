// Each comparison case in every form a host may pass its texts: counted,
// read-only constants, and one of each. Afterwards the counted texts' counts
// are back where they were, since arguments are only borrowed.
#pragma once

#include "QZPravelo01.hpp"
#include "tests/casos_comparacao.h"
#include "tests/constante_so_leitura.h"

#include <gtest/gtest.h>

#include <string>

namespace qzp::teste {

// `compara(caso, referencia, banco, onde)` checks one call; `onde` names the
// case and the form for its messages.
template <typename Compara> void ComparaEmCadaForma(Compara compara)
{
    for (const auto &caso : CasosComparacao()) {
        const QZPravelo01::Texto referencia(caso.referencia);
        const QZPravelo01::Texto banco(caso.banco);
        const ConstanteSoLeitura referenciaConstante(caso.referencia);
        const ConstanteSoLeitura bancoConstante(caso.banco);
        const struct {
            const char *nome;
            QZP_Texto referencia;
            QZP_Texto banco;
        } formas[] = {
            {"counted", referencia.Referencia(), banco.Referencia()},
            {"constant", referenciaConstante.Referencia(), bancoConstante.Referencia()},
            {"counted and constant", referencia.Referencia(), bancoConstante.Referencia()},
            {"constant and counted", referenciaConstante.Referencia(), banco.Referencia()},
        };
        for (const auto &forma : formas)
            compara(caso, forma.referencia, forma.banco,
                    std::string(caso.porque) + " (" + forma.nome + ")");
        for (const QZP_Texto texto : {referencia.Referencia(), banco.Referencia()}) {
            if (texto) {
                EXPECT_EQ(QZP_CabecalhoDoTexto(texto)->Contagem, 1) << caso.porque;
            }
        }
    }
}

} // namespace qzp::teste
