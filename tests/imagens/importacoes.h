// The table of images for the readers of a loaded image's import directory,
// held once, here, as files both readers' tests read: the native tests run
// the header's reader over them (tests/nativo/importacao_teste.cpp), the
// win32 tests QZPravelo01Memoria's, from its QZPravelo01Importacao.inc
// (tests/consumidores/pascal/importacao_pascal.pas). Every row asks whether
// the image imports borlndmm.dll. EscreveImportacoes writes into a folder:
//   importacoes.txt  the index. Lines that begin with # are comments; the
//                    first other line is the number of rows; then a line a
//                    row, its four fields split by one blank each:
//                      FILE ANSWER UNREADABLE NAME
//                    FILE      the image, in this folder: its bytes as the
//                              loader maps them, its mapping ending with it;
//                    ANSWER    what QZPI_ImportacaoDe answers for
//                              borlndmm.dll, in decimal: the RVA of the
//                              import's address table, 0 when it does not
//                              import it;
//                    UNREADABLE the image's pages that cannot be read, each
//                              Pagina bytes from the image's start, in
//                              decimal and split by commas, or - for none;
//                              only in an image of whole pages;
//                    NAME      what the row is, to the line's end.
//   NN.img           the images, one a row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qzp::teste {

inline constexpr char IndiceDeImportacoes[] = "importacoes.txt";
inline constexpr char ModuloDasImportacoes[] = "borlndmm.dll";

// Writes the table into `pasta`, made if need be; throws std::runtime_error
// when it cannot. Returns the number of rows.
std::size_t EscreveImportacoes(const std::string &pasta);

// A row as the files hold it.
struct ImagemLida {
    std::string nome;
    std::vector<unsigned char> bytes;
    std::vector<uint32_t> ilegiveis;
    uint32_t resposta;
};

// Reads the table back from `pasta`; throws std::runtime_error when a file
// is missing or a line of the index is not a row.
std::vector<ImagemLida> LeImportacoes(const std::string &pasta);

} // namespace qzp::teste
