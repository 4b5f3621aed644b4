# The 64-bit ChamaProtegido: calls into the DLL so that a handler can resume
# the test at RetomadaProtegida, with the registers the caller relies on
# restored (RBX, RBP, RDI, RSI, R12 to R15, XMM6 to XMM15).
        .data
        .balign 8
retomada_pilha: .quad 0

        .text
# int ChamaProtegido(funcao, argumento)
        .globl ChamaProtegido
ChamaProtegido:
        pushq %rbp
        pushq %rbx
        pushq %rdi
        pushq %rsi
        pushq %r12
        pushq %r13
        pushq %r14
        pushq %r15
        # XMM6 to XMM15, then the callee's 32 bytes of home space; the stack
        # is aligned to 16 at the call.
        subq $200, %rsp
        movaps %xmm6, 32(%rsp)
        movaps %xmm7, 48(%rsp)
        movaps %xmm8, 64(%rsp)
        movaps %xmm9, 80(%rsp)
        movaps %xmm10, 96(%rsp)
        movaps %xmm11, 112(%rsp)
        movaps %xmm12, 128(%rsp)
        movaps %xmm13, 144(%rsp)
        movaps %xmm14, 160(%rsp)
        movaps %xmm15, 176(%rsp)
        movq %rsp, retomada_pilha(%rip)
        movq %rcx, %rax
        movq %rdx, %rcx
        callq *%rax
        xorl %eax, %eax
        jmp 1f
        .globl RetomadaProtegida
RetomadaProtegida:
        movq retomada_pilha(%rip), %rsp
        movl $1, %eax
1:      movaps 32(%rsp), %xmm6
        movaps 48(%rsp), %xmm7
        movaps 64(%rsp), %xmm8
        movaps 80(%rsp), %xmm9
        movaps 96(%rsp), %xmm10
        movaps 112(%rsp), %xmm11
        movaps 128(%rsp), %xmm12
        movaps 144(%rsp), %xmm13
        movaps 160(%rsp), %xmm14
        movaps 176(%rsp), %xmm15
        addq $200, %rsp
        popq %r15
        popq %r14
        popq %r13
        popq %r12
        popq %rsi
        popq %rdi
        popq %rbx
        popq %rbp
        ret
