// A text the way a module keeps its constants: the constant count, in a page
// that cannot be written, so that a count changed or a unit written faults.
#pragma once

#include "QZPravelo01.h"

#include <cstring>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace qzp::teste {

class ConstanteSoLeitura {
  public:
    // The empty text is the null reference, as ever.
    explicit ConstanteSoLeitura(const std::u16string &unidades)
        : tamanho_(sizeof(QZP_CabecalhoTexto) + (unidades.size() + 1) * sizeof(QZP_Unidade))
    {
        if (unidades.empty())
            return;
#if defined(_WIN32)
        pagina_ = VirtualAlloc(nullptr, tamanho_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
        pagina_ =
            mmap(nullptr, tamanho_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pagina_ == MAP_FAILED)
            pagina_ = nullptr;
#endif
        if (!pagina_)
            return;
        auto *cabecalho = static_cast<QZP_CabecalhoTexto *>(pagina_);
        cabecalho->Contagem = QZP_CONTAGEM_CONSTANTE;
        cabecalho->Comprimento = static_cast<int32_t>(unidades.size());
        texto_ = reinterpret_cast<QZP_Texto>(cabecalho + 1);
        std::memcpy(texto_, unidades.data(), unidades.size() * sizeof(QZP_Unidade));
        texto_[unidades.size()] = 0;
#if defined(_WIN32)
        DWORD antes = 0;
        VirtualProtect(pagina_, tamanho_, PAGE_READONLY, &antes);
#else
        mprotect(pagina_, tamanho_, PROT_READ);
#endif
    }
    ~ConstanteSoLeitura()
    {
#if defined(_WIN32)
        if (pagina_)
            VirtualFree(pagina_, 0, MEM_RELEASE);
#else
        if (pagina_)
            munmap(pagina_, tamanho_);
#endif
    }
    ConstanteSoLeitura(const ConstanteSoLeitura &) = delete;
    ConstanteSoLeitura &operator=(const ConstanteSoLeitura &) = delete;

    [[nodiscard]] QZP_Texto Referencia() const
    {
        return texto_;
    }

  private:
    std::size_t tamanho_;
    void *pagina_ = nullptr;
    QZP_Texto texto_ = nullptr;
};

} // namespace qzp::teste
