{ A Free Pascal host built from the installed tree with the shipped units: it
  checks the unit's version constants against VERSION, passes its own
  UnicodeStrings to the DLL and takes the DLL's results as its own, and
  checks what the RTL then sees of them, that every reference count
  comes back as it was, and that the process heap refuses nothing and keeps
  no block, on either side.
    hospede_pascal.exe VERSION
  Prints one line per failed check, the figures, and "N passed, M failed";
  exits with 1 when any check failed. }
program hospede_pascal;

{$mode objfpc}{$H+}

uses
  QZPravelo01Memoria, Classes, SysUtils, Windows, QZPravelo01;

{ The unit's version constants: a host tests the numbers with $if. }
{$if QZPravelo01VersaoNumero <> (QZPravelo01VersaoMaior shl 24) or (QZPravelo01VersaoMenor shl 16)
  or (QZPravelo01VersaoRevisao shl 8) or QZPravelo01VersaoCompilacao}
  {$error QZPravelo01VersaoNumero is not the four numbers, a byte each}
{$endif}

{$I comum.inc}

{ ---- The process heap, on both sides. }

function Recusas: LongInt;
begin
  Result := RecusasDoHeap + InterlockedExchangeAdd(RecusasDaDLL, 0);
end;

{ Bytes in busy blocks of the process heap, as HeapWalk totals them. }
function Ocupados: PtrUInt;
begin
  Result := GetFPCHeapStatus.CurrHeapUsed;
end;

{ Runs one group of checks; what it raises (EInvalidPointer for a block the
  heap refused, an access violation) fails the group instead of the run. The
  group must leave as many heap bytes in use as it found, and have no heap
  call refused but those it asks for. }
procedure Grupo(const Nome: string; Procedimento: TProcedure; RecusasPedidas: LongInt = 0);
var
  Antes, Depois: PtrUInt;
  RecusasAntes, RecusasDepois: LongInt;
  Erro: string;
begin
  Erro := '';
  RecusasAntes := Recusas;
  Antes := Ocupados;
  try
    Procedimento;
  except
    on E: Exception do
      Erro := E.ClassName + ': ' + E.Message;
  end;
  { Measured before this procedure makes any string of its own. }
  Depois := Ocupados;
  RecusasDepois := Recusas;
  Confere(Erro = '', Nome + ': raised ' + Erro);
  Confere(RecusasDepois - RecusasAntes = RecusasPedidas,
    Format('%s: the heap refused %d calls, not %d (%d so far by the DLL''s HeapFree)',
      [Nome, RecusasDepois - RecusasAntes, RecusasPedidas, InterlockedExchangeAdd(RecusasDaDLL, 0)]));
  if Erro = '' then
    Confere(Depois = Antes, Format('%s: heap bytes in use %d before, %d after', [Nome, Antes, Depois]));
end;

{ ---- The version constants are the version the build expects, read field
  by field. }

procedure ConstantesDeVersao;
var
  Versao, Resto: string;
  Campos: array[1..4] of Int64;
  I, Ponto: Integer;
begin
  Versao := ParamStr(1);
  Resto := Versao + '.';
  for I := 1 to 4 do
  begin
    Ponto := Pos('.', Resto);
    Campos[I] := StrToIntDef(Copy(Resto, 1, Ponto - 1), -1);
    Delete(Resto, 1, Ponto);
  end;
  Confere((QZPravelo01VersaoMaior = Campos[1]) and (QZPravelo01VersaoMenor = Campos[2]) and
    (QZPravelo01VersaoRevisao = Campos[3]) and (QZPravelo01VersaoCompilacao = Campos[4]),
    Format('the version constants are %d.%d.%d.%d, not %s', [QZPravelo01VersaoMaior,
      QZPravelo01VersaoMenor, QZPravelo01VersaoRevisao, QZPravelo01VersaoCompilacao, Versao]));
  Confere(QZPravelo01VersaoNumero =
    (Campos[1] shl 24) or (Campos[2] shl 16) or (Campos[3] shl 8) or Campos[4],
    Format('QZPravelo01VersaoNumero is $%.8x, for %s', [Int64(QZPravelo01VersaoNumero), Versao]));
  Confere(QZPravelo01VersaoTexto = Versao,
    Format('QZPravelo01VersaoTexto is ''%s'', not ''%s''', [QZPravelo01VersaoTexto, Versao]));
end;

{ ---- Results. }

{ The result as UTF-8; in a procedure of its own, so that the conversion's
  temporaries are gone before the result's count is read. }
procedure ConfereUtf8(const V: UnicodeString);
var
  U: RawByteString;
begin
  U := UTF8Encode(V);
  Confere(Pos(#$C3#$AD, U) > 0, 'UTF8Encode of the result holds U+00ED as C3 AD');
  Confere((Length(U) = Length(Esperada) + 1) and (U = UTF8Encode(Esperada)), 'UTF8Encode: ' + U);
end;

{ The function's result, in a variable whose address goes nowhere else, so
  that the compiler passes it straight to the DLL and keeps no temporary: one
  reference. Then a result made through the variable, under the checks every
  host makes. }
procedure Resultado;
var
  V, W: UnicodeString;
begin
  V := DLL_VersaoPravelo01;
  Confere(Length(V) = Length(Esperada), Format('the version line has %d units, not %d',
    [Length(V), Length(Esperada)]));
  Confere(StringRefCount(V) = 1, Format('the function''s result holds %d references',
    [StringRefCount(V)]));
  Confere(V[Length(V)] = ' ', 'the version line ends with a blank');
  ConfereUtf8(V);
  VersaoPravelo01Em(W);
  ConfereResultado(W);
  { V goes out of scope here: the RTL releases it. }
end;

{ The version line, with no count of the host's own. }
function Versao(var V: UnicodeString; PelaVariavel: Boolean): Boolean;
begin
  if PelaVariavel then
    VersaoPravelo01Em(V)
  else
    V := DLL_VersaoPravelo01;
  Result := True;
end;

procedure Troca(var V: UnicodeString; PelaVariavel: Boolean; Conteudo: Integer;
  const Nome: string);
begin
  if Conteudo = 3 then
    Confere(StringRefCount(V) = 2, Nome + ': shared by two');
  Versao(V, PelaVariavel);
end;

procedure Substitui;
begin
  Substituicoes(@Troca);
end;

{ ---- Many rounds: the heap must end as it began. }

var
  HeapAntesDasRodadas, HeapDepoisDasRodadas: PtrUInt;

procedure MuitasRodadas;
var
  RecusasAntes: LongInt;
begin
  Roda(100, @Versao); // whatever the RTL sets up on first use, before measuring
  RecusasAntes := Recusas;
  HeapAntesDasRodadas := Ocupados;
  Roda(Rodadas, @Versao);
  HeapDepoisDasRodadas := Ocupados;
  Confere(FalhasNasRodadas = 0, Format('%d of %d rounds went wrong', [FalhasNasRodadas, Rodadas]));
  Confere(Recusas = RecusasAntes, Format('the heap refused %d calls in %d rounds',
    [Recusas - RecusasAntes, Rodadas]));
  Confere(HeapDepoisDasRodadas = HeapAntesDasRodadas,
    Format('%d rounds: heap bytes in use %d before, %d after',
      [Rodadas, HeapAntesDasRodadas, HeapDepoisDasRodadas]));
end;

{ ---- The memory unit itself. }

procedure Memoria;
var
  P, Q: Pointer;
  Anterior: Boolean;
  Antes, Depois: PtrUInt;
  Estado: THeapStatus;
  Bloco: array[0..15] of Byte;
  RecusasAntes: LongInt;
begin
  P := GetMem(100);
  Confere(MemSize(P) = 100, Format('MemSize of 100 bytes is %d', [MemSize(P)]));
  FillChar(P^, 100, 7);
  ReallocMem(P, 100000);
  Confere((MemSize(P) = 100000) and (PByte(P)[99] = 7), 'ReallocMem keeps the bytes');
  ReallocMem(P, 0);
  Confere(P = nil, 'ReallocMem to 0 frees');
  P := AllocMem(64);
  Confere((PLongWord(P)[0] = 0) and (PLongWord(P)[15] = 0), 'AllocMem zeroes');
  FreeMem(P, 64);
  Estado := GetHeapStatus;
  Confere((Estado.TotalAllocated > 0) and (Estado.TotalCommitted >= Estado.TotalAllocated),
    Format('GetHeapStatus: %d allocated of %d committed', [Estado.TotalAllocated,
      Estado.TotalCommitted]));

  { Out of memory: nil when asked for, EOutOfMemory (run-time error 203)
    otherwise. }
  Anterior := ReturnNilIfGrowHeapFails;
  ReturnNilIfGrowHeapFails := True;
  P := GetMem(High(PtrUInt) - 4096);
  Confere(P = nil, 'GetMem beyond the address space gives nil with ReturnNilIfGrowHeapFails');
  ReturnNilIfGrowHeapFails := False;
  try
    P := GetMem(High(PtrUInt) - 4096);
    Confere(False, 'GetMem beyond the address space returned');
  except
    on E: EOutOfMemory do
      Confere(True, '');
  end;
  { A resize that fails: as with Free Pascal's own heap, nil with the old
    block freed when asked for, EOutOfMemory with the block kept otherwise. }
  Antes := Ocupados;
  P := GetMem(100);
  ReturnNilIfGrowHeapFails := True;
  ReallocMem(P, High(PtrUInt) - 4096);
  Depois := Ocupados;
  Confere((P = nil) and (Depois = Antes), Format('a failed ReallocMem gives nil and frees the ' +
    'old block with ReturnNilIfGrowHeapFails: heap bytes in use %d before, %d after',
    [Antes, Depois]));
  ReturnNilIfGrowHeapFails := False;
  P := GetMem(100);
  Q := P;
  try
    ReallocMem(P, High(PtrUInt) - 4096);
    Confere(False, 'ReallocMem beyond the address space returned');
  except
    on E: EOutOfMemory do
      Confere((P = Q) and (MemSize(P) = 100), 'a failed ReallocMem keeps the block');
  end;
  FreeMem(P);
  ReturnNilIfGrowHeapFails := Anterior;

  { A block the heap did not make: refused, counted, EInvalidPointer (run-time
    error 204). }
  RecusasAntes := RecusasDoHeap;
  try
    FreeMem(@Bloco[8]);
    Confere(False, 'FreeMem of a stack address returned');
  except
    on E: EInvalidPointer do
      Confere(True, '');
  end;
  Confere(RecusasDoHeap = RecusasAntes + 1, 'the refused FreeMem is counted');
end;

{ The measures themselves: the heap totals see a block come and go (small,
  and one large enough for a heap to map it on its own), and the count of
  the DLL's HeapFree sees the DLL free what is no heap block: a fake text,
  with one reference, given back as the variable's old content. }
procedure Instrumentos;
const
  Tamanhos: array[0..1] of PtrUInt = (4096, 4 shl 20);
var
  I: Integer;
  P: Pointer;
  Antes, Com, Depois: PtrUInt;
  Falso: TTextoFalso;
  Variavel: UnicodeString;
  RecusasAntes: LongInt;
begin
  for I := 0 to High(Tamanhos) do
  begin
    Antes := Ocupados;
    P := GetMem(Tamanhos[I]);
    Com := Ocupados;
    FreeMem(P);
    Depois := Ocupados;
    Confere((Com >= Antes + Tamanhos[I]) and (Depois = Antes),
      Format('heap bytes in use around a block of %d: %d, %d, %d', [Tamanhos[I], Antes, Com, Depois]));
  end;

  TextoFalsoEm(Falso, Variavel);
  RecusasAntes := InterlockedExchangeAdd(RecusasDaDLL, 0);
  VersaoPravelo01Em(Variavel);
  Confere(InterlockedExchangeAdd(RecusasDaDLL, 0) = RecusasAntes + 1,
    'the DLL''s HeapFree of a fake text is counted');
  Confere(Variavel = Esperada, 'the version line replaces a fake text');
end;

begin
  LeVersaoEsperada('hospede_pascal');
  Confere(ContaHeapDaDLL(GetModuleHandle(QZPravelo01DLL)),
    'the DLL''s import slots for KERNEL32.dll HeapAlloc and HeapFree were not found');

  Grupo('version constants', @ConstantesDeVersao);

  Grupo('measures', @Instrumentos, 1);
  MontaCasos;
  Grupo('comparisons', @Comparacoes);
  LiberaCasos;
  Grupo('results', @Resultado);
  Grupo('replacing a variable', @Substitui);
  Grupo('initialize and finalize', @InicializaFinaliza);
  Grupo('rounds', @MuitasRodadas);
  Grupo('threads', @Paralelo);
  Grupo('memory unit', @Memoria, 1);

  Writeln(Format('checks: %d, rounds: %d, heap bytes in use before: %d, after: %d',
    [Verificacoes, Rodadas, HeapAntesDasRodadas, HeapDepoisDasRodadas]));
  Resumo;
end.
