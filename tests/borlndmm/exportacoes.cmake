# The stand-in's export names as objdump -p reads them back, exactly these
# and no other, and its imports: KERNEL32.dll and msvcrt.dll alone (no
# winpthread, nor another runtime DLL).
#   cmake -DOBJDUMP=... -DDLL=.../borlndmm.dll -P exportacoes.cmake
set(esperados
    @Borlndmm@SysAllocMem$qqri
    @Borlndmm@SysFreeMem$qqrpv
    @Borlndmm@SysGetMem$qqri
    @Borlndmm@SysReallocMem$qqrpvi
    @Borlndmm@SysRegisterExpectedMemoryLeak$qqrpi
    @Borlndmm@SysUnregisterExpectedMemoryLeak$qqrpi
    DumpBlocks
    GetAllocMemCount
    GetAllocMemSize
    GetHeapStatus
    SubstitutoBytesEmUso
    SubstitutoFalhaProximas
    SubstitutoFeitos
    SubstitutoLiberados
    SubstitutoPedidos
    SubstitutoRecusados
    SubstitutoSemMemoria)

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE saida RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "objdump -p ${DLL} failed: ${resultado}")
endif()

# The name table: "\t[   0] NAME" lines after its heading, to the blank line.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)*" tabela "${saida}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" linhas "${tabela}")
set(nomes)
foreach(linha IN LISTS linhas)
    string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" nome "${linha}")
    list(APPEND nomes "${nome}")
endforeach()
list(SORT nomes)
set(ordenados ${esperados})
list(SORT ordenados)
if(NOT nomes STREQUAL ordenados)
    message(FATAL_ERROR "exports:\n  ${nomes}\nnot:\n  ${ordenados}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" importados "${saida}")
list(TRANSFORM importados REPLACE "^DLL Name: " "")
list(REMOVE_ITEM importados KERNEL32.dll msvcrt.dll)
if(importados)
    message(FATAL_ERROR "imports more than KERNEL32.dll and msvcrt.dll: ${importados}")
endif()
list(JOIN nomes "\n  " lista)
message(STATUS "exports:\n  ${lista}")
