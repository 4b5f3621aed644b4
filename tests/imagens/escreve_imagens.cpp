// Writes the table of images (importacoes.h) into the folder it is given, for
// the tests of QZPravelo01Memoria's reader, which read it there.
//   escreve_imagens FOLDER
#include "tests/imagens/importacoes.h"

#include <exception>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: escreve_imagens FOLDER\n";
        return 2;
    }
    try {
        const std::size_t linhas = qzp::teste::EscreveImportacoes(argv[1]);
        std::cout << linhas << " images written to " << argv[1] << '\n';
    } catch (const std::exception &erro) {
        std::cerr << "escreve_imagens: " << erro.what() << '\n';
        return 1;
    }
    return 0;
}
