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

// Runs pravelo.exe with `argumentos` as the rest of its command line.
Resultado Executa(const std::wstring &argumentos)
{
    SECURITY_ATTRIBUTES herdavel{sizeof herdavel, nullptr, TRUE};
    HANDLE saidaLe = nullptr;
    HANDLE saidaEscreve = nullptr;
    HANDLE errosLe = nullptr;
    HANDLE errosEscreve = nullptr;
    EXPECT_TRUE(CreatePipe(&saidaLe, &saidaEscreve, &herdavel, 0));
    EXPECT_TRUE(CreatePipe(&errosLe, &errosEscreve, &herdavel, 0));
    SetHandleInformation(saidaLe, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errosLe, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    inicio.hStdOutput = saidaEscreve;
    inicio.hStdError = errosEscreve;
    std::wstring linha = L"\"" + AoLadoDoTeste(L"pravelo.exe") + L"\" " + argumentos;
    PROCESS_INFORMATION processo{};
    const BOOL criou = CreateProcessW(nullptr, linha.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &inicio, &processo);
    CloseHandle(saidaEscreve);
    CloseHandle(errosEscreve);
    Resultado resultado{{}, {}, 0xFFFFFFFF};
    if (!criou) {
        ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
    } else {
        std::thread erros([&] { resultado.erros = LeAteOFim(errosLe); });
        resultado.saida = LeAteOFim(saidaLe);
        erros.join();
        WaitForSingleObject(processo.hProcess, INFINITE);
        GetExitCodeProcess(processo.hProcess, &resultado.status);
        CloseHandle(processo.hThread);
        CloseHandle(processo.hProcess);
    }
    CloseHandle(saidaLe);
    CloseHandle(errosLe);
    return resultado;
}

// The short usage, which follows on standard error whatever was wrong.
const std::string Uso =
    "Usage: pravelo versao | pravelo compara REFERENCIA BANCO | pravelo --help\r\n";

struct Caso {
    std::wstring argumentos;
    std::string saida; // UTF-8
    std::string erro;  // the line before the short usage; none when it went well
    DWORD status;
    const char *porque;
};

TEST(Pravelo, SaidaPorUmPipeEStatus)
{
    const Caso casos[] = {
        {L"versao", QZP_TESTE_LINHA_UTF8 "\r\n", "", 0,
         "the version line in UTF-8, no BOM, with its trailing blank, then CRLF"},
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
    };
    for (const auto &caso : casos) {
        const Resultado resultado = Executa(caso.argumentos);
        EXPECT_EQ(resultado.saida, caso.saida) << caso.porque;
        EXPECT_EQ(resultado.erros, caso.erro.empty() ? "" : caso.erro + "\r\n" + Uso)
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
         {"pravelo versao\r\n", "pravelo compara REFERENCIA BANCO\r\n", "pravelo --help\r\n",
          "pravelo -h\r\n", "pravelo /?\r\n", " lower ", " not lower ", "exit status 0",
          "exit status 1", "Exit status:", "2  usage error", "ordinal", "9 sorts after 10",
          "zero-padded", "UTF-8 without"})
        EXPECT_NE(ajuda.find(trecho), std::string::npos) << trecho;
    ASSERT_GE(ajuda.size(), 2U);
    EXPECT_EQ(ajuda.substr(ajuda.size() - 2), "\r\n");
    for (std::size_t i = ajuda.find('\n'); i != std::string::npos; i = ajuda.find('\n', i + 1))
        EXPECT_EQ(ajuda[i - 1], '\r') << "a line ends in LF alone at " << i;
}

} // namespace
