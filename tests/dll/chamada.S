# Calls into the DLL with the registers and the stack under the test's own
# control, to see what the callee leaves behind.
        .data
        .balign 4
pilha_salva:    .long 0
alvo:           .long 0
pilha_antes:    .long 0
observado:      .long 0
retomada_pilha: .long 0

        .section .rdata
        .balign 4
        .globl _ValoresDosRegistradores
_ValoresDosRegistradores:
        .long 0xB0B0B0B0, 0x51515151, 0xD1D1D1D1, 0xEBEBEBEB

        .text
# void ChamaObservando(funcao, argumentos, quantos, desalinho, observacao)
        .globl _ChamaObservando
_ChamaObservando:
        pushl %ebp
        movl %esp, %ebp
        pushl %ebx
        pushl %esi
        pushl %edi
        movl %esp, pilha_salva
        movl 8(%ebp), %eax
        movl %eax, alvo
        movl 24(%ebp), %eax
        movl %eax, observado
        movl 12(%ebp), %esi             # argumentos
        movl 16(%ebp), %ecx             # quantos
        # Aligned to 16, less desalinho once the arguments are pushed.
        andl $-16, %esp
        subl $128, %esp
        subl 20(%ebp), %esp
        leal (%esp,%ecx,4), %esp
1:      testl %ecx, %ecx
        jz 2f
        decl %ecx
        pushl (%esi,%ecx,4)
        jmp 1b
2:      movl %esp, pilha_antes
        movl _ValoresDosRegistradores, %ebx
        movl _ValoresDosRegistradores+4, %esi
        movl _ValoresDosRegistradores+8, %edi
        movl _ValoresDosRegistradores+12, %ebp
        movl $0xA5A5A5A5, %eax
        call *alvo
        pushl %ecx                      # scratch: ECX is the callee's to clobber
        movl observado, %ecx
        movl %eax, 0(%ecx)
        leal 4(%esp), %eax
        subl pilha_antes, %eax
        movl %eax, 4(%ecx)
        movl %ebx, 8(%ecx)
        movl %esi, 12(%ecx)
        movl %edi, 16(%ecx)
        movl %ebp, 20(%ecx)
        movl pilha_salva, %esp
        popl %edi
        popl %esi
        popl %ebx
        popl %ebp
        ret

# int ChamaProtegido(funcao, argumento)
        .globl _ChamaProtegido
_ChamaProtegido:
        pushl %ebp
        movl %esp, %ebp
        pushl %ebx
        pushl %esi
        pushl %edi
        movl %esp, retomada_pilha
        pushl 12(%ebp)
        call *8(%ebp)
        xorl %eax, %eax
        jmp 3f
        .globl _RetomadaProtegida
_RetomadaProtegida:
        movl retomada_pilha, %esp
        movl $1, %eax
3:      popl %edi
        popl %esi
        popl %ebx
        popl %ebp
        ret
