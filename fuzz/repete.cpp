// Replays inputs through a fuzz target's entry, without libFuzzer: each
// file named, and each file of each folder named, in turn. Built with the
// native tests' compiler and sanitizers, so that the seeds (and any input
// kept from a crash) run there too. Prints how many it ran; a target that
// finds a fault aborts, as under libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho);

namespace {

bool Repete(const std::filesystem::path &arquivo)
{
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        std::fprintf(stderr, "cannot read %s\n", arquivo.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(entrada),
                                  std::istreambuf_iterator<char>()};
    // A byte of its own for an empty input: data() may be null then.
    std::vector<std::uint8_t> copia(bytes.begin(), bytes.end());
    copia.reserve(1);
    LLVMFuzzerTestOneInput(copia.data(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    long repetidas = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path caminho = argv[i];
        std::error_code erro;
        if (std::filesystem::is_directory(caminho, erro)) {
            for (const auto &item : std::filesystem::directory_iterator(caminho)) {
                if (!item.is_regular_file())
                    continue;
                if (!Repete(item.path()))
                    return 1;
                ++repetidas;
            }
        } else {
            if (!Repete(caminho))
                return 1;
            ++repetidas;
        }
    }
    std::printf("%ld inputs replayed\n", repetidas);
    return repetidas > 0 ? 0 : 1;
}
