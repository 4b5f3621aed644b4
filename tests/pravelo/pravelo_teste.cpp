// pravelo.exe as a script sees it: started with a UTF-16 command line, its
// standard output and error pipes; what it writes there, byte for byte, and
// its exit status.
#include "tests/linha_de_versao.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

namespace {

struct Resultado {
    std::string saida;
    std::string erros;
    DWORD status;
};

std::wstring AoLadoDoTeste(const wchar_t *nome)
{
    std::wstring caminho(MAX_PATH, L'\0');
    caminho.resize(GetModuleFileNameW(nullptr, caminho.data(), MAX_PATH));
    return caminho.substr(0, caminho.find_last_of(L'\\') + 1) + nome;
}

std::string LeAteOFim(HANDLE leitura)
{
    std::string lido;
    char bloco[4096];
    DWORD bytes = 0;
    while (ReadFile(leitura, bloco, sizeof bloco, &bytes, nullptr) && bytes > 0)
        lido.append(bloco, bytes);
    return lido;
}

// Where pravelo's standard output or error goes.
enum class Destino {
    Pipe,    // a pipe this test reads
    Cheio,   // Z:\dev\full, the full device: every write fails with ERROR_DISK_FULL
    Partido, // a pipe whose reading end is closed: a broken pipe
    Nenhum,  // no handle; under Wine also what a handle not open in the parent becomes
};

// The handle pravelo gets for a destination, and the end this test reads.
struct Ligacao {
    HANDLE filho = nullptr;
    HANDLE leitura = nullptr;
};

Ligacao Liga(Destino destino)
{
    SECURITY_ATTRIBUTES herdavel{sizeof herdavel, nullptr, TRUE};
    Ligacao ligacao;
    switch (destino) {
    case Destino::Pipe:
    case Destino::Partido:
        EXPECT_TRUE(CreatePipe(&ligacao.leitura, &ligacao.filho, &herdavel, 0));
        SetHandleInformation(ligacao.leitura, HANDLE_FLAG_INHERIT, 0);
        if (destino == Destino::Partido) {
            CloseHandle(ligacao.leitura);
            ligacao.leitura = nullptr;
        }
        break;
    case Destino::Cheio:
        ligacao.filho =
            CreateFileW(LR"(Z:\dev\full)", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        &herdavel, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(ligacao.filho, INVALID_HANDLE_VALUE) << "no full device";
        break;
    case Destino::Nenhum:
        break;
    }
    return ligacao;
}

// Runs pravelo.exe with `argumentos` as the rest of its command line. With no
// console, as installers often run it: Wine gives a child with a console its
// console in place of a missing handle.
Resultado Executa(const std::wstring &argumentos, Destino paraSaida = Destino::Pipe,
                  Destino paraErros = Destino::Pipe)
{
    const Ligacao saida = Liga(paraSaida);
    const Ligacao erros = Liga(paraErros);

    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    inicio.hStdOutput = saida.filho;
    inicio.hStdError = erros.filho;
    std::wstring linha = L"\"" + AoLadoDoTeste(L"pravelo.exe") + L"\" " + argumentos;
    PROCESS_INFORMATION processo{};
    const BOOL criou = CreateProcessW(nullptr, linha.data(), nullptr, nullptr, TRUE,
                                      DETACHED_PROCESS, nullptr, nullptr, &inicio, &processo);
    for (HANDLE delePravelo : {saida.filho, erros.filho})
        if (delePravelo != nullptr)
            CloseHandle(delePravelo);
    Resultado resultado{{}, {}, 0xFFFFFFFF};
    if (!criou) {
        ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
    } else {
        // Both pipes at once: pravelo may fill one while this waits on the other.
        std::thread leErros([&] {
            if (erros.leitura != nullptr)
                resultado.erros = LeAteOFim(erros.leitura);
        });
        if (saida.leitura != nullptr)
            resultado.saida = LeAteOFim(saida.leitura);
        leErros.join();
        WaitForSingleObject(processo.hProcess, INFINITE);
        GetExitCodeProcess(processo.hProcess, &resultado.status);
        CloseHandle(processo.hThread);
        CloseHandle(processo.hProcess);
    }
    for (HANDLE leitura : {saida.leitura, erros.leitura})
        if (leitura != nullptr)
            CloseHandle(leitura);
    return resultado;
}

// The short usage, which follows on standard error whatever was wrong.
const std::string Uso =
    "Usage: pravelo versao | pravelo --version | pravelo compara REFERENCIA BANCO | "
    "pravelo --help\r\n";

struct Caso {
    std::wstring argumentos;
    std::string saida; // UTF-8
    std::string erro;  // the line on standard error, before the short usage on a usage error
    DWORD status;
    const char *porque;
    Destino paraSaida = Destino::Pipe;
    Destino paraErros = Destino::Pipe;
};

const std::string SemSaida = "pravelo: no standard output: none was given, or it is closed";
const std::string Cheio = "pravelo: cannot write to standard output: error 112"; // ERROR_DISK_FULL

TEST(Pravelo, SaidaPorUmPipeEStatus)
{
    const Caso casos[] = {
        {L"versao", QZP_TESTE_LINHA_UTF8 "\r\n", "", 0,
         "the version line in UTF-8, no BOM, with its trailing blank, then CRLF"},
        {L"--version", QZP_TESTE_LINHA_UTF8 "\r\n", "", 0, "--version is versao"},
        {L"compara 2.0 1.9", "lower\r\n", "", 0, "the database version first sorts lower"},
        {L"compara 1.9 2.0", "not lower\r\n", "", 1, "higher is not lower"},
        {L"compara 2.0 2.0", "not lower\r\n", "", 1, "equal is not lower"},
        {L"compara 9 10", "lower\r\n", "", 0, "ordinal: 10 sorts before 9"},
        {L"compara 1.9 1.10", "lower\r\n", "", 0, "ordinal: 1.10 sorts before 1.9"},
        {L"compara 0009 0010", "not lower\r\n", "", 1, "zero-padded versions compare as numbers"},
        {L"compara 1.0 \"\"", "lower\r\n", "", 0, "an empty argument is the empty text"},
        {L"compara \"\" 1.0", "not lower\r\n", "", 1, "nothing sorts before the empty text"},
        {L"compara \"2.0 \" 2.0", "lower\r\n", "", 0, "a quoted blank is part of the text"},
        {L"compara \u0101 a", "lower\r\n", "", 0,
         "UTF-16 arguments: a narrow code page would make U+0101 an a, and equal"},
        {L"compara \uFFFD \U0001F600", "lower\r\n", "", 0,
         "code units: the high surrogate 0xD83D sorts before 0xFFFD"},

        {L"", "", "pravelo: no command given", 2, "no command"},
        {L"compara", "", "pravelo: compara takes 2 arguments (REFERENCIA BANCO), got 0", 2,
         "no versions"},
        {L"compara 2.0", "", "pravelo: compara takes 2 arguments (REFERENCIA BANCO), got 1", 2,
         "one version only"},
        {L"compara 2.0 1.9 1.8", "", "pravelo: compara takes 2 arguments (REFERENCIA BANCO), got 3",
         2, "three versions"},
        {L"versao 1.0", "", "pravelo: versao takes no arguments, got 1", 2, "versao takes nothing"},
        {L"--version 1.0 2.0", "", "pravelo: --version takes no arguments, got 2", 2,
         "nor does --version"},
        {L"--help versao", "", "pravelo: --help takes no arguments, got 1", 2,
         "help takes nothing"},
        {L"/? a b", "", "pravelo: /? takes no arguments, got 2", 2,
         "the spelling given is the one named"},
        {L"comparar 2.0 1.9", "", "pravelo: unknown command 'comparar'", 2, "an unknown command"},
        {L"Versao", "", "pravelo: unknown command 'Versao'", 2, "commands are lower case"},
        {L"\"\"", "", "pravelo: unknown command ''", 2, "an empty command"},
        {L"vers\u00E3o \U0001F600", "", "pravelo: unknown command 'vers\xC3\xA3o'", 2,
         "quoted as UTF-8"},
        {L"\U0001F600", "", "pravelo: unknown command '\xF0\x9F\x98\x80'", 2,
         "a surrogate pair is one character in UTF-8"},
        {std::wstring(1, wchar_t{0xD800}) + L"x", "", "pravelo: unknown command '\xEF\xBF\xBDx'", 2,
         "an unpaired surrogate from the command line goes out as U+FFFD"},

        // Output that does not get out: versao, --version and --help have
        // nothing else to give, compara still has its status.
        {L"versao", "", Cheio, 3, "a full device", Destino::Cheio},
        {L"--help", "", Cheio, 3, "the help to a full device", Destino::Cheio},
        {L"compara 2.0 1.9", "", Cheio, 3, "lower, refused by an open output", Destino::Cheio},
        {L"compara 1.9 2.0", "", Cheio, 3, "not lower, refused by an open output", Destino::Cheio},
        {L"versao", "", "pravelo: cannot write to standard output: error 232", 3,
         "a broken pipe (ERROR_NO_DATA)", Destino::Partido},
        {L"compara 2.0 1.9", "", "pravelo: cannot write to standard output: error 232", 3,
         "a broken pipe is an open output", Destino::Partido},
        {L"versao", "", SemSaida, 3, "no standard output", Destino::Nenhum},
        {L"--version", "", SemSaida, 3, "no standard output", Destino::Nenhum},
        {L"-h", "", SemSaida, 3, "no standard output for the help", Destino::Nenhum},
        {L"compara 2.0 1.9", "", "", 0, "lower, with no output: the status answers",
         Destino::Nenhum},
        {L"compara 1.9 2.0", "", "", 1, "not lower, with no output: the status answers",
         Destino::Nenhum},
        {L"compara 1.9 2.0", "", "", 1, "no standard handles at all", Destino::Nenhum,
         Destino::Nenhum},
        {L"versao 1.0", "", "pravelo: versao takes no arguments, got 1", 2,
         "a usage error writes nothing to the full standard output", Destino::Cheio},
        {L"compara 2.0", "", "", 2, "no standard error: still a usage error", Destino::Pipe,
         Destino::Nenhum},
        {L"versao", QZP_TESTE_LINHA_UTF8 "\r\n", "", 0, "a full standard error is not used",
         Destino::Pipe, Destino::Cheio},
        {L"versao", "", "", 3, "full both: no message, still the status", Destino::Cheio,
         Destino::Cheio},
    };
    for (const auto &caso : casos) {
        const Resultado resultado = Executa(caso.argumentos, caso.paraSaida, caso.paraErros);
        EXPECT_EQ(resultado.saida, caso.saida) << caso.porque;
        EXPECT_EQ(resultado.erros,
                  caso.erro.empty() ? "" : caso.erro + "\r\n" + (caso.status == 2 ? Uso : ""))
            << caso.porque;
        EXPECT_EQ(resultado.status, caso.status) << caso.porque;
    }
}

TEST(Pravelo, AjudaExplicaOsComandosEAComparacao)
{
    const Resultado primeira = Executa(L"--help");
    for (const wchar_t *pedido : {L"--help", L"-h", L"/?"}) {
        const Resultado resultado = Executa(pedido);
        EXPECT_EQ(resultado.status, 0U);
        EXPECT_EQ(resultado.erros, "");
        EXPECT_EQ(resultado.saida, primeira.saida) << "every spelling gives the same help";
    }
    const std::string &ajuda = primeira.saida;
    for (const char *trecho :
         {"pravelo versao\r\n", "pravelo --version\r\n", "pravelo compara REFERENCIA BANCO\r\n",
          "pravelo --help\r\n", "pravelo -h\r\n", "pravelo /?\r\n", " lower ", " not lower ",
          "exit status 0", "exit status 1", "ordinal", "9 sorts after 10", "zero-padded",
          "UTF-8 without"})
        EXPECT_NE(ajuda.find(trecho), std::string::npos) << trecho;
    ASSERT_GE(ajuda.size(), 2U);
    EXPECT_EQ(ajuda.substr(ajuda.size() - 2), "\r\n");
    for (std::size_t i = ajuda.find('\n'); i != std::string::npos; i = ajuda.find('\n', i + 1))
        EXPECT_EQ(ajuda[i - 1], '\r') << "a line ends in LF alone at " << i;
}

} // namespace
