{ The program's memory manager becomes the tests' borlndmm.dll
  (tests/borlndmm), as ShareMem makes it for a program built the Delphi
  platform's way. PUT THIS UNIT FIRST in the program's uses clause.

  The entries are imported by the names ShareMem imports them by, in the
  platform's register convention (Free Pascal's default on i386 too), and so
  are GetHeapStatus, GetAllocMemCount, GetAllocMemSize and DumpBlocks: a
  stand-in without one of them fails the program's load. Free Pascal's
  TMemoryManager takes some entries otherwise than the platform's, and gets
  them through wrappers that do what the platform's GetMem, FreeMem and
  ReallocMem do around them:
  - a size of 0 makes no block: nil;
  - nil from the stand-in is out of memory: run-time error 203 (EOutOfMemory
    with SysUtils), or nil when ReturnNilIfGrowHeapFails is set;
  - a pointer the stand-in refuses to free or resize is run-time error 204
    (EInvalidPointer with SysUtils), and the stand-in has counted it;
  - MemSize answers 0: the RTL then resizes every string through
    ReallocMem, so the stand-in sees every resize.
  For the tests only; never installed. }
unit SubstitutoMemoria;

{$mode delphi}

interface

const
  SubstitutoDLL = 'borlndmm.dll';

type
  { What the stand-in's GetHeapStatus fills: ten 32-bit fields. }
  TEstadoSubstituto = record
    Campos: array[0..9] of LongWord;
  end;

{ The stand-in's counts and switches, for the tests (substituto.h). }
function SubstitutoFeitos: LongInt; cdecl; external SubstitutoDLL;
function SubstitutoLiberados: LongInt; cdecl; external SubstitutoDLL;
function SubstitutoRecusados: LongInt; cdecl; external SubstitutoDLL;
function SubstitutoBytesEmUso: PtrInt; cdecl; external SubstitutoDLL;
procedure SubstitutoSemMemoria(Ligado: LongInt); cdecl; external SubstitutoDLL;
procedure SubstitutoFalhaProximas(Quantas: LongInt); cdecl; external SubstitutoDLL;

{ The platform's other entries, as ShareMem imports them. }
function EstadoDoSubstituto: TEstadoSubstituto; register;
  external SubstitutoDLL name 'GetHeapStatus';
function BlocosDoSubstituto: Integer; register; external SubstitutoDLL name 'GetAllocMemCount';
function BytesDoSubstituto: Integer; register; external SubstitutoDLL name 'GetAllocMemSize';
procedure DespejaBlocos; register; external SubstitutoDLL name 'DumpBlocks';
function RegistraVazamento(P: Pointer): Boolean; register;
  external SubstitutoDLL name '@Borlndmm@SysRegisterExpectedMemoryLeak$qqrpi';
function DesregistraVazamento(P: Pointer): Boolean; register;
  external SubstitutoDLL name '@Borlndmm@SysUnregisterExpectedMemoryLeak$qqrpi';

implementation

function SysGetMem(Tamanho: Integer): Pointer; register;
  external SubstitutoDLL name '@Borlndmm@SysGetMem$qqri';
function SysFreeMem(P: Pointer): Integer; register;
  external SubstitutoDLL name '@Borlndmm@SysFreeMem$qqrpv';
function SysReallocMem(P: Pointer; Tamanho: Integer): Pointer; register;
  external SubstitutoDLL name '@Borlndmm@SysReallocMem$qqrpvi';
function SysAllocMem(Tamanho: Integer): Pointer; register;
  external SubstitutoDLL name '@Borlndmm@SysAllocMem$qqri';

{ Reported as Free Pascal's own heap reports its errors: to ErrorProc, where
  SysUtils raises EOutOfMemory or EInvalidPointer, else as a run-time error. }
procedure Erro(Codigo: Word);
begin
  if Assigned(ErrorProc) then
    ErrorProc(Codigo, get_caller_addr(get_frame), get_caller_frame(get_frame));
  RunError(Codigo);
end;

function SemMemoria: Pointer;
begin
  if not ReturnNilIfGrowHeapFails then
    Erro(203);
  Result := nil;
end;

type
  TObtem = function(Tamanho: Integer): Pointer; register;

{ A block from SysGetMem or SysAllocMem: none for size 0, and a size past
  what their signed size can say is out of memory. }
function Obtem(Entrada: TObtem; Tamanho: PtrUInt): Pointer;
begin
  if Tamanho = 0 then
    Exit(nil);
  if Tamanho > PtrUInt(High(Integer)) then
    Result := nil
  else
    Result := Entrada(Integer(Tamanho));
  if Result = nil then
    Result := SemMemoria;
end;

function ObtemMemoria(Tamanho: PtrUInt): Pointer;
begin
  Result := Obtem(@SysGetMem, Tamanho);
end;

function ObtemMemoriaZerada(Tamanho: PtrUInt): Pointer;
begin
  Result := Obtem(@SysAllocMem, Tamanho);
end;

function LiberaMemoria(P: Pointer): PtrUInt;
begin
  if (P <> nil) and (SysFreeMem(P) <> 0) then
    Erro(204);
  Result := 0;
end;

{ FreeMem(P, 0) frees nothing, as with Free Pascal's own heap. }
function LiberaMemoriaTamanho(P: Pointer; Tamanho: PtrUInt): PtrUInt;
begin
  if Tamanho = 0 then
    Exit(0);
  Result := LiberaMemoria(P);
end;

{ Free Pascal's semantics: size 0 frees, nil allocates. The stand-in answers
  nil both when memory runs out and when it refuses the block; its count of
  refusals tells them apart. A failed resize leaves P as it was. }
function RealocaMemoria(var P: Pointer; Tamanho: PtrUInt): Pointer;
var
  Novo: Pointer;
  Recusas: LongInt;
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
    Recusas := SubstitutoRecusados;
    Novo := nil;
    if Tamanho <= PtrUInt(High(Integer)) then
      Novo := SysReallocMem(P, Integer(Tamanho));
    if Novo = nil then
    begin
      if SubstitutoRecusados <> Recusas then
        Erro(204);
      Exit(SemMemoria);
    end;
    P := Novo;
  end;
  Result := P;
end;

function TamanhoMemoria(P: Pointer): PtrUInt;
begin
  Result := 0;
end;

function EstadoHeap: THeapStatus;
var
  Estado: TEstadoSubstituto;
begin
  Estado := EstadoDoSubstituto;
  FillChar(Result, SizeOf(Result), 0);
  Move(Estado, Result, SizeOf(Estado));
end;

function EstadoHeapFPC: TFPCHeapStatus;
begin
  FillChar(Result, SizeOf(Result), 0);
  Result.CurrHeapUsed := PtrUInt(SubstitutoBytesEmUso);
  Result.MaxHeapUsed := Result.CurrHeapUsed;
end;

{ The stand-in serves every thread alike and never moves. }
procedure NadaAFazer;
begin
end;

const
  Gerente: TMemoryManager = (
    NeedLock: False;
    GetMem: ObtemMemoria;
    FreeMem: LiberaMemoria;
    FreeMemSize: LiberaMemoriaTamanho;
    AllocMem: ObtemMemoriaZerada;
    ReAllocMem: RealocaMemoria;
    MemSize: TamanhoMemoria;
    InitThread: NadaAFazer;
    DoneThread: NadaAFazer;
    RelocateHeap: NadaAFazer;
    GetHeapStatus: EstadoHeap;
    GetFPCHeapStatus: EstadoHeapFPC);

initialization
  SetMemoryManager(Gerente);
  { No finalization puts the old manager back: the stand-in's blocks are
    still freed after this unit's finalization, by the system unit's. }
end.
