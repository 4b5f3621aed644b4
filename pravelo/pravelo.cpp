// pravelo.exe: QZPravelo01.dll from the command line, for install scripts and
// support staff. A host like any other: it links the DLL's import library.
#include "QZPravelo01.hpp"

#include <windows.h>

#include <string>
#include <string_view>

namespace {

// The exit status is the answer, for scripts.
constexpr int Menor = 0;
constexpr int NaoMenor = 1;
constexpr int ErroDeUso = 2;

constexpr std::wstring_view Ajuda =
    L"Usage:\r\n"
    L"  pravelo versao\r\n"
    L"      Prints the version line of QZPravelo01.dll.\r\n"
    L"  pravelo compara REFERENCIA BANCO\r\n"
    L"      Tells whether the database version BANCO sorts before the reference\r\n"
    L"      version REFERENCIA, as DLL_VersaoBancoEhMenor does: prints \"lower\" and\r\n"
    L"      exits with 0 when it does, prints \"not lower\" and exits with 1 when it\r\n"
    L"      does not (equal versions are not lower).\r\n"
    L"  pravelo --help\r\n"
    L"      Prints this text.\r\n"
    L"\r\n"
    L"The comparison is ordinal: the texts are compared code unit by code unit,\r\n"
    L"and digits are not read as numbers. So 9 sorts after 10, and 1.9 after 1.10.\r\n"
    L"Versions written with fixed-width, zero-padded fields (2024.01.09, or 0009\r\n"
    L"and 0010) avoid surprises: they compare as their numbers do.\r\n"
    L"\r\n"
    L"Exit status: 0 lower, 1 not lower, 2 usage error; 0 for versao and --help.\r\n";

constexpr std::wstring_view Uso = L"Usage: pravelo versao | pravelo compara REFERENCIA BANCO | "
                                  L"pravelo --help\r\n";

// On a console the text goes out as UTF-16, whatever the console's code page.
// Anywhere else (a pipe, a file) it is UTF-8 without a byte order mark, so that
// a script reads the same bytes on every machine.
void Escreve(DWORD qual, std::wstring_view texto)
{
    HANDLE saida = GetStdHandle(qual);
    if (saida == nullptr || saida == INVALID_HANDLE_VALUE || texto.empty())
        return;
    DWORD modo = 0;
    if (GetConsoleMode(saida, &modo) != 0) {
        while (!texto.empty()) {
            DWORD escritos = 0;
            if (WriteConsoleW(saida, texto.data(), static_cast<DWORD>(texto.size()), &escritos,
                              nullptr) == 0 ||
                escritos == 0)
                return;
            texto.remove_prefix(escritos);
        }
        return;
    }
    const int tamanho = static_cast<int>(texto.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, texto.data(), tamanho, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return;
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), tamanho, utf8.data(), bytes, nullptr, nullptr);
    std::string_view resto = utf8;
    while (!resto.empty()) {
        DWORD escritos = 0;
        if (WriteFile(saida, resto.data(), static_cast<DWORD>(resto.size()), &escritos, nullptr) ==
                0 ||
            escritos == 0)
            return;
        resto.remove_prefix(escritos);
    }
}

void EscreveLinha(std::wstring texto)
{
    texto += L"\r\n";
    Escreve(STD_OUTPUT_HANDLE, texto);
}

// A command-line argument as the library's text: its UTF-16 units unchanged.
QZPravelo01::Texto TextoDoArgumento(std::wstring_view argumento)
{
    return QZPravelo01::Texto(std::u16string(argumento.begin(), argumento.end()));
}

int Versao()
{
    const QZPravelo01::Texto linha = QZPravelo01::VersaoPravelo01();
    const std::u16string unidades = linha.Copia();
    EscreveLinha(std::wstring(unidades.begin(), unidades.end()));
    return 0;
}

int Compara(std::wstring_view referencia, std::wstring_view banco)
{
    const bool menor =
        QZPravelo01::VersaoBancoEhMenor(TextoDoArgumento(referencia), TextoDoArgumento(banco));
    EscreveLinha(menor ? L"lower" : L"not lower");
    return menor ? Menor : NaoMenor;
}

int Executa(int argc, wchar_t **argv)
{
    const std::wstring_view comando = argc > 1 ? argv[1] : L"";
    if (argc == 2 && (comando == L"--help" || comando == L"-h" || comando == L"/?")) {
        Escreve(STD_OUTPUT_HANDLE, Ajuda);
        return 0;
    }
    if (argc == 2 && comando == L"versao")
        return Versao();
    if (argc == 4 && comando == L"compara")
        return Compara(argv[2], argv[3]);
    Escreve(STD_ERROR_HANDLE, Uso);
    return ErroDeUso;
}

} // namespace

// wmain: the arguments arrive as the command line's UTF-16, never through a
// narrow code page that would turn what it cannot hold into something else.
int wmain(int argc, wchar_t **argv)
{
    DLL_InicializaPravelo01();
    const int status = Executa(argc, argv);
    DLL_FinalizaPravelo01();
    return status;
}
