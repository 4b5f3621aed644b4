{ QZPravelo01Memoria, for Free Pascal only: the program's memory manager
  becomes the process heap. A program of the Delphi platform takes ShareMem
  instead (QZPravelo01.pas says which host does what).

  PUT THIS UNIT FIRST IN THE PROGRAM'S USES CLAUSE, before every other unit:

    program Hospede;
    uses QZPravelo01Memoria, QZPravelo01, ...;

  QZPravelo01.dll makes and frees the texts of a module that does not import
  borlndmm.dll, in a program that does not either, with HeapAlloc and
  HeapFree on GetProcessHeap, and a Pascal host's UnicodeString is the same
  record; so the two can pass strings to each other only when the host's
  strings are blocks of the process heap too. From this unit's initialization on, GetMem,
  FreeMem, ReallocMem and so every string of the program are. A block that
  another unit allocated before, in Free Pascal's own heap, would be refused
  when it is freed here (run-time error 204, EInvalidPointer with SysUtils),
  often only as the program ends: hence first.

  So it stops the program, with a message on standard error and exit code 1,
  when a unit before it (SysUtils, Classes, ...) has allocated from Free
  Pascal's own heap and not freed it all. What the RTL itself holds there
  before any unit starts, the command line's arguments, is not counted: the
  RTL does not free it through the memory manager. It stops the program too
  when another memory manager (heaptrc, -gh, or cmem) was installed before
  it, since the two cannot both serve the program; and when the program, or
  the library this unit is built into, imports borlndmm.dll, the shared
  memory manager of programs built with ShareMem: the DLL then makes that
  module's texts there, and such a module has its shared memory manager
  already.

  Out of memory is what it is with Free Pascal's own heap: run-time error 203
  (EOutOfMemory with SysUtils), or nil when ReturnNilIfGrowHeapFails is set.
  A pointer the process heap refuses to free, resize or measure is run-time
  error 204 (EInvalidPointer with SysUtils).

  For Free Pascal 3.2 on 32-bit Windows. It uses no unit but those the
  compiler adds by itself. }
unit QZPravelo01Memoria;

{$IFDEF FPC}
  {$mode objfpc}
{$ELSE}
  {$MESSAGE FATAL 'QZPravelo01Memoria is for Free Pascal only: a program of the Delphi platform puts ShareMem first in its uses clause instead, and uses QZPravelo01 with no memory unit.'}
{$ENDIF}

interface

{ How many times the process heap has refused a pointer as none of its blocks
  (to HeapFree, HeapReAlloc or HeapSize) since the program started. Each was
  raised as run-time error 204 too, which a program may have caught; this
  count stays. }
function RecusasDoHeap: LongInt;

implementation

const
  Kernel32 = 'kernel32.dll';
  HEAP_ZERO_MEMORY = $00000008;
  PROCESS_HEAP_REGION = $0001;
  PROCESS_HEAP_UNCOMMITTED_RANGE = $0002;
  PROCESS_HEAP_ENTRY_BUSY = $0004;

type
  { PROCESS_HEAP_ENTRY, with its union's region side: the only one read. }
  TEntradaHeap = record
    lpData: Pointer;
    cbData: LongWord;
    cbOverhead: Byte;
    iRegionIndex: Byte;
    wFlags: Word;
    dwCommittedSize: LongWord;
    dwUnCommittedSize: LongWord;
    lpFirstBlock: Pointer;
    lpLastBlock: Pointer;
  end;

{ The BOOL answers are read from their low byte alone: HeapFree and others
  forward to ntdll's, which answer a one-byte BOOLEAN and leave the rest of
  the register as it was. }
function GetProcessHeap: THandle; stdcall; external Kernel32;
function HeapAlloc(hHeap: THandle; dwFlags: LongWord; dwBytes: PtrUInt): Pointer; stdcall;
  external Kernel32;
function HeapFree(hHeap: THandle; dwFlags: LongWord; lpMem: Pointer): ByteBool; stdcall;
  external Kernel32;
function HeapReAlloc(hHeap: THandle; dwFlags: LongWord; lpMem: Pointer; dwBytes: PtrUInt): Pointer;
  stdcall; external Kernel32;
function HeapSize(hHeap: THandle; dwFlags: LongWord; lpMem: Pointer): PtrUInt; stdcall;
  external Kernel32;
function HeapValidate(hHeap: THandle; dwFlags: LongWord; lpMem: Pointer): ByteBool; stdcall;
  external Kernel32;
function HeapWalk(hHeap: THandle; var lpEntry: TEntradaHeap): ByteBool; stdcall; external Kernel32;
function HeapLock(hHeap: THandle): ByteBool; stdcall; external Kernel32;
function HeapUnlock(hHeap: THandle): ByteBool; stdcall; external Kernel32;
function GetModuleHandleW(lpModuleName: PWideChar): THandle; stdcall; external Kernel32;

var
  Heap: THandle;
  Recusas: LongInt;

function RecusasDoHeap: LongInt;
begin
  Result := InterlockedExchangeAdd(Recusas, 0);
end;

{ ---- Whether the program imports borlndmm.dll: Legivel and ImportaModulo. }

{$I QZPravelo01Importacao.inc}

{ Reported as Free Pascal's own heap reports its errors: to ErrorProc, where
  SysUtils raises EOutOfMemory or EInvalidPointer, else as a run-time error. }
procedure Erro(Codigo: Word);
begin
  if Assigned(ErrorProc) then
    ErrorProc(Codigo, get_caller_addr(get_frame), get_caller_frame(get_frame));
  RunError(Codigo);
end;

procedure Recusa;
begin
  InterlockedIncrement(Recusas);
  Erro(204);
end;

function SemMemoria: Pointer;
begin
  if not ReturnNilIfGrowHeapFails then
    Erro(203);
  Result := nil;
end;

function ObtemMemoria(Tamanho: PtrUInt): Pointer;
begin
  Result := HeapAlloc(Heap, 0, Tamanho);
  if Result = nil then
    Result := SemMemoria;
end;

function ObtemMemoriaZerada(Tamanho: PtrUInt): Pointer;
begin
  Result := HeapAlloc(Heap, HEAP_ZERO_MEMORY, Tamanho);
  if Result = nil then
    Result := SemMemoria;
end;

{ The size freed is not asked of the heap, which would cost a second call on
  every free: 0, as cmem answers. }
function LiberaMemoria(P: Pointer): PtrUInt;
begin
  if (P <> nil) and not HeapFree(Heap, 0, P) then
    Recusa;
  Result := 0;
end;

{ FreeMem(P, 0) frees nothing, as with Free Pascal's own heap. }
function LiberaMemoriaTamanho(P: Pointer; Tamanho: PtrUInt): PtrUInt;
begin
  if Tamanho = 0 then
    Exit(0);
  Result := LiberaMemoria(P);
end;

function TamanhoMemoria(P: Pointer): PtrUInt;
begin
  Result := HeapSize(Heap, 0, P);
  if Result = PtrUInt(-1) then
    Recusa;
end;

{ Free Pascal's semantics: size 0 frees, nil allocates. HeapReAlloc answers
  nil both when memory runs out and when the block is not the heap's, so the
  block is asked about before the answer is taken for out of memory. Then, as
  Free Pascal's heap does with ReturnNilIfGrowHeapFails, the old block is
  freed and P becomes nil. }
function RealocaMemoria(var P: Pointer; Tamanho: PtrUInt): Pointer;
var
  Novo: Pointer;
begin
  if Tamanho = 0 then
  begin
    LiberaMemoria(P);
    P := nil;
  end
  else if P = nil then
    P := ObtemMemoria(Tamanho)
  else
  begin
    Novo := HeapReAlloc(Heap, 0, P, Tamanho);
    if Novo = nil then
    begin
      if not HeapValidate(Heap, 0, P) then
        Recusa;
      Novo := SemMemoria;
      LiberaMemoria(P);
    end;
    P := Novo;
  end;
  Result := P;
end;

{ The heap's own totals: busy blocks, free blocks, their overhead, and the
  committed and reserved bytes of its regions. }
procedure SomaHeap(out Ocupados, Livres, Sobrecarga, Reservados, Comprometidos: PtrUInt);
var
  Entrada: TEntradaHeap;
begin
  Ocupados := 0;
  Livres := 0;
  Sobrecarga := 0;
  Reservados := 0;
  Comprometidos := 0;
  FillChar(Entrada, SizeOf(Entrada), 0);
  HeapLock(Heap);
  while HeapWalk(Heap, Entrada) do
  begin
    if (Entrada.wFlags and PROCESS_HEAP_REGION) <> 0 then
    begin
      Inc(Comprometidos, Entrada.dwCommittedSize);
      Inc(Reservados, Entrada.dwUnCommittedSize);
    end
    else if (Entrada.wFlags and PROCESS_HEAP_ENTRY_BUSY) <> 0 then
    begin
      Inc(Ocupados, Entrada.cbData);
      Inc(Sobrecarga, Entrada.cbOverhead);
    end
    else if (Entrada.wFlags and PROCESS_HEAP_UNCOMMITTED_RANGE) = 0 then
    begin
      Inc(Livres, Entrada.cbData);
      Inc(Sobrecarga, Entrada.cbOverhead);
    end;
  end;
  HeapUnlock(Heap);
end;

{ Nil entries are called unchecked: every one is filled. The process heap
  keeps no peak, so the maxima are the present values; free blocks are not
  told apart by size. }
function EstadoHeap: THeapStatus;
var
  Ocupados, Livres, Sobrecarga, Reservados, Comprometidos: PtrUInt;
begin
  SomaHeap(Ocupados, Livres, Sobrecarga, Reservados, Comprometidos);
  FillChar(Result, SizeOf(Result), 0);
  Result.TotalAddrSpace := Comprometidos + Reservados;
  Result.TotalUncommitted := Reservados;
  Result.TotalCommitted := Comprometidos;
  Result.TotalAllocated := Ocupados;
  Result.TotalFree := Livres;
  Result.FreeBig := Livres;
  Result.Overhead := Sobrecarga;
end;

function EstadoHeapFPC: TFPCHeapStatus;
var
  Ocupados, Livres, Sobrecarga, Reservados, Comprometidos: PtrUInt;
begin
  SomaHeap(Ocupados, Livres, Sobrecarga, Reservados, Comprometidos);
  Result.CurrHeapUsed := Ocupados;
  Result.CurrHeapFree := Livres;
  Result.CurrHeapSize := Comprometidos;
  Result.MaxHeapUsed := Ocupados;
  Result.MaxHeapSize := Comprometidos;
end;

{ The process heap serves every thread alike and never moves. }
procedure NadaAFazer;
begin
end;

const
  GerenteDoProcesso: TMemoryManager = (
    NeedLock: False;
    GetMem: @ObtemMemoria;
    FreeMem: @LiberaMemoria;
    FreeMemSize: @LiberaMemoriaTamanho;
    AllocMem: @ObtemMemoriaZerada;
    ReAllocMem: @RealocaMemoria;
    MemSize: @TamanhoMemoria;
    InitThread: @NadaAFazer;
    DoneThread: @NadaAFazer;
    RelocateHeap: @NadaAFazer;
    GetHeapStatus: @EstadoHeap;
    GetFPCHeapStatus: @EstadoHeapFPC);

{ ---- What units before this one left in Free Pascal's own heap. Before
  any unit starts, the RTL keeps the command line there: the argument vector
  and one block per argument, as many bytes as the command line is long.
  Each of them weighs in the heap's totals what a new block of its size
  weighs, which is measured, not supposed; anything beyond was allocated by
  a unit initialized before this one. }

function PesoNoHeap(Bloco: Pointer): PtrUInt;
var
  Antes: PtrUInt;
  Medida: Pointer;
begin
  Antes := GetFPCHeapStatus.CurrHeapUsed;
  Medida := GetMem(MemSize(Bloco));
  Result := GetFPCHeapStatus.CurrHeapUsed - Antes;
  FreeMem(Medida);
end;

function AlocadoAntes: PtrUInt;
var
  EmUso, DoRTL: PtrUInt;
  I: LongInt;
begin
  EmUso := GetFPCHeapStatus.CurrHeapUsed;
  DoRTL := 0;
  if argv <> nil then
  begin
    Inc(DoRTL, PesoNoHeap(argv));
    for I := 0 to argc - 1 do
      if argv[I] <> nil then
        Inc(DoRTL, PesoNoHeap(argv[I]));
  end;
  if EmUso > DoRTL then
    Result := EmUso - DoRTL
  else
    Result := 0;
end;

{ Short strings: nothing may be allocated before the memory manager is set. }
procedure Para(const Causa, Remedio: ShortString);
begin
  {$push}{$I-}
  Writeln(StdErr, 'QZPravelo01Memoria: ', Causa, Remedio);
  {$pop}
  InOutRes := 0;
  Halt(1);
end;

procedure ParaSeJaAlocaram;
var
  Bytes: PtrUInt;
  Texto: ShortString;
begin
  Bytes := AlocadoAntes;
  if Bytes = 0 then
    Exit;
  Str(Bytes, Texto);
  Para('units before it in the uses clause left ' + Texto + ' bytes in Free Pascal''s own heap, ' +
    'which the process heap would refuse when they are freed; ',
    'QZPravelo01Memoria must be the first unit of the program''s uses clause, ' +
    'before SysUtils, Classes and every other unit.');
end;

initialization
  { HInstance: this module, a library's own or the program. }
  if ImportaModulo(PtrUInt(GetModuleHandleW(nil)), 'borlndmm.dll') or
    ImportaModulo(PtrUInt(HInstance), 'borlndmm.dll') then
    Para('this program or library imports borlndmm.dll, the shared memory manager of ' +
      'programs built with ShareMem, and QZPravelo01.dll makes its texts there; ',
      'the module has its shared memory manager already and must not have two: ' +
      'leave QZPravelo01Memoria out of it.');
  if IsMemoryManagerSet then
    Para('another memory manager (heaptrc, -gh, or cmem) was installed before it; ',
      'QZPravelo01Memoria must be the first unit of the program''s uses clause, ' +
      'with no other memory manager.');
  ParaSeJaAlocaram;
  Heap := GetProcessHeap;
  SetMemoryManager(GerenteDoProcesso);
  { No finalization puts the old manager back: blocks of the process heap are
    still freed after this unit's finalization, by the system unit's. }
end.
