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

constexpr std::u16string_view Ajuda =
    u"Usage:\r\n"
    u"  pravelo versao\r\n"
    u"      Prints the version line of QZPravelo01.dll.\r\n"
    u"  pravelo compara REFERENCIA BANCO\r\n"
    u"      Tells whether the database version BANCO sorts before the reference\r\n"
    u"      version REFERENCIA, as DLL_VersaoBancoEhMenor does. Prints one line:\r\n"
    u"        lower       BANCO sorts before REFERENCIA (exit status 0)\r\n"
    u"        not lower   it does not, or the two are equal (exit status 1)\r\n"
    u"  pravelo --help\r\n"
    u"  pravelo -h\r\n"
    u"  pravelo /?\r\n"
    u"      Prints this text.\r\n"
    u"\r\n"
    u"The comparison is ordinal: the texts are compared code unit by code unit,\r\n"
    u"and digits are not read as numbers. So 9 sorts after 10, and 1.9 after 1.10.\r\n"
    u"Versions written with fixed-width, zero-padded fields (2024.01.09, or 0009\r\n"
    u"and 0010) avoid surprises: they compare as their numbers do.\r\n"
    u"\r\n"
    u"Output goes to a console as UTF-16, and to a file or a pipe as UTF-8 without\r\n"
    u"a byte order mark. Lines end in CR LF.\r\n"
    u"\r\n"
    u"Exit status:\r\n"
    u"  0  lower (compara); versao and --help\r\n"
    u"  1  not lower\r\n"
    u"  2  usage error: what was wrong, then the short usage, on standard error\r\n";

constexpr std::u16string_view Uso = u"Usage: pravelo versao | pravelo compara REFERENCIA BANCO | "
                                    u"pravelo --help\r\n";

// On a console the text goes out as UTF-16, whatever the console's code page.
// Anywhere else (a pipe, a file) it is UTF-8 without a byte order mark, so that
// a script reads the same bytes on every machine; an unpaired surrogate, which
// a command line may hold, goes out as U+FFFD.
void Escreve(DWORD qual, std::u16string_view texto)
{
    HANDLE saida = GetStdHandle(qual);
    if (saida == nullptr || saida == INVALID_HANDLE_VALUE || texto.empty())
        return;
    DWORD modo = 0;
    if (GetConsoleMode(saida, &modo) != 0) {
        while (!texto.empty()) {
            DWORD escritos = 0;
            // wchar_t is a UTF-16 code unit on Windows.
            if (WriteConsoleW(saida, reinterpret_cast<const wchar_t *>(texto.data()),
                              static_cast<DWORD>(texto.size()), &escritos, nullptr) == 0 ||
                escritos == 0)
                return;
            texto.remove_prefix(escritos);
        }
        return;
    }
    const std::string utf8 = QZPravelo01::ParaUtf8(texto);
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

void EscreveLinha(std::u16string texto)
{
    texto += u"\r\n";
    Escreve(STD_OUTPUT_HANDLE, texto);
}

// An argument's UTF-16 units, to quote it in a message.
std::u16string Unidades(std::wstring_view argumento)
{
    return {argumento.begin(), argumento.end()};
}

std::u16string Numero(int valor)
{
    const std::string digitos = std::to_string(valor);
    return {digitos.begin(), digitos.end()};
}

// What was wrong, then the short usage: a script's log shows both.
int Recusa(const std::u16string &motivo)
{
    Escreve(STD_ERROR_HANDLE, u"pravelo: " + motivo + u"\r\n" + std::u16string(Uso));
    return ErroDeUso;
}

int Versao()
{
    EscreveLinha(QZPravelo01::VersaoPravelo01().Copia());
    return 0;
}

int Compara(std::wstring_view referencia, std::wstring_view banco)
{
    const bool menor =
        QZPravelo01::VersaoBancoEhMenor(QZPravelo01::Texto(referencia), QZPravelo01::Texto(banco));
    EscreveLinha(menor ? u"lower" : u"not lower");
    return menor ? Menor : NaoMenor;
}

int Executa(int argc, wchar_t **argv)
{
    if (argc < 2)
        return Recusa(u"no command given");
    const std::wstring_view comando = argv[1];
    const int argumentos = argc - 2;
    if (comando == L"--help" || comando == L"-h" || comando == L"/?") {
        if (argumentos != 0)
            return Recusa(Unidades(comando) + u" takes no arguments, got " + Numero(argumentos));
        Escreve(STD_OUTPUT_HANDLE, Ajuda);
        return 0;
    }
    if (comando == L"versao") {
        if (argumentos != 0)
            return Recusa(u"versao takes no arguments, got " + Numero(argumentos));
        return Versao();
    }
    if (comando == L"compara") {
        if (argumentos != 2)
            return Recusa(u"compara takes 2 arguments (REFERENCIA BANCO), got " +
                          Numero(argumentos));
        return Compara(argv[2], argv[3]);
    }
    return Recusa(u"unknown command '" + Unidades(comando) + u"'");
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
