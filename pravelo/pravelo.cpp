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
constexpr int Impresso = 0; // versao, --version and --help: all their text went out
constexpr int ErroDeUso = 2;
constexpr int ErroDeSaida = 3;

constexpr std::u16string_view Ajuda =
    u"Usage:\r\n"
    u"  pravelo versao\r\n"
    u"  pravelo --version\r\n"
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
    u"Standard input is not read. With no standard output (none given, or a\r\n"
    u"closed one), compara still answers in its exit status, 0 or 1, and versao,\r\n"
    u"--version and --help fail with 3: their output is all they give. With no\r\n"
    u"standard error, messages are lost and the exit status is the same.\r\n"
    u"\r\n"
    u"Exit status (a script tests for exactly 0 and 1; any other is a failure):\r\n"
    u"  0  lower (compara); versao, --version and --help printed their text\r\n"
    u"  1  not lower\r\n"
    u"  2  usage error: what was wrong, then the short usage, on standard error\r\n"
    u"  3  output error: the output could not be written (a full disk, a broken\r\n"
    u"     pipe, or no standard output for versao, --version and --help); the\r\n"
    u"     reason on standard error\r\n"
    u"Windows does not start pravelo without a QZPravelo01.dll to load: the status\r\n"
    u"is then the loader's 0xC0000135 (-1073741515).\r\n";

constexpr std::u16string_view Uso =
    u"Usage: pravelo versao | pravelo --version | pravelo compara REFERENCIA BANCO | "
    u"pravelo --help\r\n";

// ERROR_SUCCESS when all of `texto` went out, otherwise why it did not. No
// handle at all is ERROR_INVALID_HANDLE, as a closed one is. The program keeps
// no buffer of its own: every byte is handed to WriteFile before this returns,
// so there is nothing left to flush. FlushFileBuffers would add nothing but
// harm: on a pipe it waits until the reader has read everything, and a parent
// that reads only after pravelo exits would wait forever.
//
// On a console the text goes out as UTF-16, whatever the console's code page.
// Anywhere else (a pipe, a file) it is UTF-8 without a byte order mark, so that
// a script reads the same bytes on every machine; an unpaired surrogate, which
// a command line may hold, goes out as U+FFFD.
DWORD Escreve(DWORD qual, std::u16string_view texto)
{
    if (texto.empty())
        return ERROR_SUCCESS;
    HANDLE saida = GetStdHandle(qual);
    if (saida == nullptr || saida == INVALID_HANDLE_VALUE)
        return ERROR_INVALID_HANDLE;
    // Why a write went wrong: never ERROR_SUCCESS, which would read as done. A
    // write that succeeds but takes nothing would be retried forever: the
    // output takes no more, a write fault.
    const auto falha = [](BOOL escreveu) {
        const DWORD erro = escreveu != 0 ? ERROR_SUCCESS : GetLastError();
        return erro != ERROR_SUCCESS ? erro : static_cast<DWORD>(ERROR_WRITE_FAULT);
    };
    DWORD modo = 0;
    if (GetConsoleMode(saida, &modo) != 0) {
        while (!texto.empty()) {
            DWORD escritos = 0;
            // wchar_t is a UTF-16 code unit on Windows.
            const BOOL escreveu =
                WriteConsoleW(saida, reinterpret_cast<const wchar_t *>(texto.data()),
                              static_cast<DWORD>(texto.size()), &escritos, nullptr);
            if (escreveu == 0 || escritos == 0)
                return falha(escreveu);
            texto.remove_prefix(escritos);
        }
        return ERROR_SUCCESS;
    }
    const std::string utf8 = QZPravelo01::ParaUtf8(texto);
    std::string_view resto = utf8;
    while (!resto.empty()) {
        DWORD escritos = 0;
        const BOOL escreveu =
            WriteFile(saida, resto.data(), static_cast<DWORD>(resto.size()), &escritos, nullptr);
        if (escreveu == 0 || escritos == 0)
            return falha(escreveu);
        resto.remove_prefix(escritos);
    }
    return ERROR_SUCCESS;
}

// An argument's UTF-16 units, to quote it in a message.
std::u16string Unidades(std::wstring_view argumento)
{
    return {argumento.begin(), argumento.end()};
}

std::u16string Numero(long long valor)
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

// Why the output did not get out, on standard error if that can be written.
int FalhaNaSaida(DWORD erro)
{
    Escreve(STD_ERROR_HANDLE,
            erro == ERROR_INVALID_HANDLE
                ? u"pravelo: no standard output: none was given, or it is closed\r\n"
                : u"pravelo: cannot write to standard output: error " + Numero(erro) + u"\r\n");
    return ErroDeSaida;
}

// versao, --version and --help: their output is all they give, so they
// succeed only when all of it went out.
int Imprime(std::u16string_view texto)
{
    const DWORD erro = Escreve(STD_OUTPUT_HANDLE, texto);
    return erro == ERROR_SUCCESS ? Impresso : FalhaNaSaida(erro);
}

// The status is the answer, and installers often run scripts with no console
// and read only the status: with no standard output it still stands. A line
// that an open output refuses is a failure, not a silent one.
int Compara(std::wstring_view referencia, std::wstring_view banco)
{
    const bool menor =
        QZPravelo01::VersaoBancoEhMenor(QZPravelo01::Texto(referencia), QZPravelo01::Texto(banco));
    const DWORD erro = Escreve(STD_OUTPUT_HANDLE, menor ? u"lower\r\n" : u"not lower\r\n");
    if (erro != ERROR_SUCCESS && erro != ERROR_INVALID_HANDLE)
        return FalhaNaSaida(erro);
    return menor ? Menor : NaoMenor;
}

int Executa(int argc, wchar_t **argv)
{
    if (argc < 2)
        return Recusa(u"no command given");
    const std::wstring_view comando = argv[1];
    const int argumentos = argc - 2;
    const bool ajuda = comando == L"--help" || comando == L"-h" || comando == L"/?";
    if (ajuda || comando == L"versao" || comando == L"--version") {
        if (argumentos != 0)
            return Recusa(Unidades(comando) + u" takes no arguments, got " + Numero(argumentos));
        if (ajuda)
            return Imprime(Ajuda);
        return Imprime(QZPravelo01::VersaoPravelo01().Copia() + u"\r\n");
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
