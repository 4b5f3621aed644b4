{ A Free Pascal host written as the Delphi platform writes its programs: its
  texts are string, in the delphiunicode mode. Built three ways:
  - as the platform builds it, with ShareMem, declaring the exports itself:
    its first unit hands every allocation to borlndmm.dll
    (SubstitutoMemoria, with the tests' stand-in of that module). The DLL
    must then make and free its texts through borlndmm.dll too: each version
    line is one block of the stand-in, the stand-in refuses nothing, the DLL
    calls neither HeapAlloc nor HeapFree, and the stand-in's bytes in use end
    as they began;
  - with -dCOM_UNIDADE, the same with the shipped unit QZPravelo01 in place
    of its own declarations, as a program of the platform's with ShareMem
    uses it: no memory unit of the package's. Built with -Mdelphiunicode, so
    that the unit is compiled in that mode too;
  - with -dSEM_BORLNDMM, as a Free Pascal host that declares the exports
    itself: QZPravelo01Memoria first, and no borlndmm.dll. The DLL's texts
    are then blocks of the process heap: each version line is one HeapAlloc
    call of the DLL's, the heap refuses nothing on either side, and its bytes
    in use end as they began.
  All check, besides, the comparison, results, replaced variables, rounds,
  threads and out of memory.
    hospede_borlndmm.exe VERSION
  Prints one line per failed check, the figures, and "N passed, M failed";
  exits with 1 when any check failed. }
program hospede_borlndmm;

{$mode delphiunicode}

uses
  {$ifdef SEM_BORLNDMM}
  QZPravelo01Memoria, // first, as with the unit QZPravelo01
  {$else}
  SubstitutoMemoria,
  {$endif}
  Classes, SysUtils, Windows{$ifdef COM_UNIDADE}, QZPravelo01{$endif};

{$ifdef COM_UNIDADE}
const
  Pravelo = QZPravelo01DLL;
{$else}
{$I exportacoes.inc}
{$endif}

{$I comum.inc}
{$I alocador.inc}

const
  STATUS_NO_MEMORY = $C0000017;

{ ---- The instruments themselves. }

{$ifdef SEM_BORLNDMM}
{ The process heap's bytes in use see a block come and go, and the unit
  counts what the heap refuses; the DLL's import slots hold the counters,
  and the switch fails the DLL's next HeapAlloc. One refusal. }
procedure Instrumentos;
var
  P: Pointer;
  Antes: TContas;
  Pilha: array[0..15] of Byte;
begin
  Antes := Contas;
  P := GetMem(100);
  Confere(BytesEmUso >= Antes.Bytes + 100, 'GetMem(100) is a block of the process heap');
  FreeMem(P);
  Confere(BytesEmUso = Antes.Bytes, 'FreeMem gives it back to the process heap');
  try
    FreeMem(@Pilha[8]);
    Confere(False, 'FreeMem of a stack address returned');
  except
    on E: EInvalidPointer do
      Confere(RecusasDoHeap = Antes.Recusados + 1, 'the unit counts what the heap refuses');
  end;

  P := TAlocaHeap(SlotHeapAlloc^)(GetProcessHeap, 0, 16);
  Confere((P <> nil) and BlocoDoAlocador(P) and
    ((TLiberaHeap(SlotHeapFree^)(GetProcessHeap, 0, P) and $FF) <> 0),
    'HeapAlloc and HeapFree through the DLL''s slots');
  FalhaProximas(1);
  P := TAlocaHeap(SlotHeapAlloc^)(GetProcessHeap, 0, 16);
  Confere(P = nil, 'the DLL''s HeapAlloc fails when asked to');
  Confere((Contas.Alocacoes = Antes.Alocacoes + 2) and (Contas.Liberacoes = Antes.Liberacoes + 1)
    and (Contas.RecusasDoHeap = Antes.RecusasDoHeap), 'the slots count those calls');
end;

const
  RecusasDosInstrumentos = 1;
{$else}
{ The stand-in sees a block come and go and refuses another allocator's; the
  DLL's import slots hold the counters, and its HeapFree refuses a block of
  the stand-in. Two refusals, three heap calls. }
procedure Instrumentos;
var
  P: Pointer;
  Antes: TContas;
  LiberadosAntes: LongInt;
  Pilha: array[0..15] of Byte;
begin
  Antes := Contas;
  LiberadosAntes := SubstitutoLiberados;
  P := GetMem(100);
  Confere((SubstitutoFeitos = Antes.Feitos + 1) and (SubstitutoBytesEmUso = Antes.Bytes + 100),
    'GetMem(100) is a block of 100 bytes of the stand-in');
  FreeMem(P);
  Confere((SubstitutoLiberados = LiberadosAntes + 1) and (SubstitutoBytesEmUso = Antes.Bytes),
    'FreeMem gives it back to the stand-in');
  try
    FreeMem(@Pilha[8]);
    Confere(False, 'FreeMem of a stack address returned');
  except
    on E: EInvalidPointer do
      Confere(SubstitutoRecusados = Antes.Recusados + 1, 'the stand-in counts what it refuses');
  end;

  P := TAlocaHeap(SlotHeapAlloc^)(GetProcessHeap, 0, 16);
  Confere((P <> nil) and ((TLiberaHeap(SlotHeapFree^)(GetProcessHeap, 0, P) and $FF) <> 0),
    'HeapAlloc and HeapFree through the DLL''s slots');
  P := GetMem(16);
  Confere((TLiberaHeap(SlotHeapFree^)(GetProcessHeap, 0, P) and $FF) = 0,
    'the process heap''s HeapFree refuses a block of the stand-in');
  FreeMem(P);
  Confere((Contas.Alocacoes = Antes.Alocacoes + 1) and (Contas.Liberacoes = Antes.Liberacoes + 2)
    and (Contas.RecusasDoHeap = Antes.RecusasDoHeap + 1), 'the slots count those calls');
end;

const
  RecusasDosInstrumentos = 2;
{$endif}

{ A fake text, with one reference, given to the DLL as the variable's old
  content: the DLL frees it, and one side refuses it. }
procedure TextoFalso;
var
  Falso: TTextoFalso;
  V: string;
begin
  TextoFalsoEm(Falso, V);
  Confere(VersaoContada(V, True), 'into a fake text: ' + Alocador + ' made one block');
  Confere(V = Esperada, 'the version line replaces a fake text');
end;

{ ---- The memory unit and the stand-in's other entries. QZPravelo01Memoria's
  are hospede_pascal.pas's. }

{$ifndef SEM_BORLNDMM}
procedure Memoria;
var
  P: Pointer;
  Antes: TContas;
  LiberadosAntes: LongInt;
  Estado: TEstadoSubstituto;
  I: Integer;
  Zeros, Capturada: Boolean;
begin
  Antes := Contas;
  LiberadosAntes := SubstitutoLiberados;
  P := GetMem(100);
  FillChar(P^, 100, 7);
  ReallocMem(P, 100000);
  Confere((PByte(P)[99] = 7) and (SubstitutoFeitos = Antes.Feitos + 1) and
    (SubstitutoBytesEmUso = Antes.Bytes + 100000),
    'ReallocMem keeps the bytes: one block, neither made nor freed again');
  Confere(RegistraVazamento(P) and DesregistraVazamento(P) and not RegistraVazamento(@Antes),
    'the expected-leak entries: True for a block of the stand-in alone');
  Confere((BlocosDoSubstituto = SubstitutoFeitos - SubstitutoLiberados) and
    (BytesDoSubstituto = SubstitutoBytesEmUso), 'GetAllocMemCount and GetAllocMemSize');
  ReallocMem(P, 0);
  Confere((P = nil) and (SubstitutoLiberados = LiberadosAntes + 1), 'ReallocMem to 0 frees');
  P := AllocMem(64);
  Confere((PLongWord(P)[0] = 0) and (PLongWord(P)[15] = 0), 'AllocMem zeroes');
  FreeMem(P, 64);
  FillChar(Estado, SizeOf(Estado), $EE);
  Estado := EstadoDoSubstituto;
  Zeros := True;
  for I := 0 to High(Estado.Campos) do
    Zeros := Zeros and (Estado.Campos[I] = 0);
  Confere(Zeros, 'GetHeapStatus fills its record with zeros');
  DespejaBlocos;

  { Out of memory: EOutOfMemory (run-time error 203), or nil when asked for. }
  SubstitutoFalhaProximas(1);
  Capturada := False;
  try
    P := GetMem(100);
  except
    on E: EOutOfMemory do
      Capturada := True;
  end;
  Confere(Capturada, 'GetMem with the stand-in out of memory raises EOutOfMemory');
  ReturnNilIfGrowHeapFails := True;
  SubstitutoFalhaProximas(1);
  P := GetMem(100);
  ReturnNilIfGrowHeapFails := False;
  Confere(P = nil, 'GetMem with the stand-in out of memory gives nil with ReturnNilIfGrowHeapFails');
  SubstitutoFalhaProximas(0);
end;
{$endif}

{ ---- Results. }

procedure Resultado;
var
  V: string;
begin
  Confere(VersaoContada(V, False), 'the version line is one block of ' + Alocador);
  Confere(TextoDoAlocador(V), 'the version line''s record is a live block of ' + Alocador);
  ConfereResultado(V);
end;

{ The version line replacing a variable's content (comum.inc's
  Substituicoes): the old block is freed exactly when it held the last
  reference. Without the stand-in, only the DLL's frees are counted: those of
  the variable passed by hand. }
procedure Troca(var V: string; PelaVariavel: Boolean; Conteudo: Integer; const Nome: string);
const
  { Blocks freed by the call: the old content, when it held the last
    reference to a block. }
  Libera: array[0..4] of LongInt = (0, 1, 1, 0, 0);
var
  Livres: LongInt;
  Feito: Boolean;
begin
  Livres := Liberados;
  Feito := VersaoContada(V, PelaVariavel);
  { Read before any string of the checks' own is made or freed. }
  Livres := Liberados - Livres;
  Confere(Feito, Nome + ': ' + Alocador + ' made one block');
  {$ifdef SEM_BORLNDMM}
  if PelaVariavel then
  {$endif}
    Confere(Livres = Libera[Conteudo], Format('%s: %d blocks freed, not %d',
      [Nome, Livres, Libera[Conteudo]]));
end;

procedure Substitui;
begin
  Substituicoes(Troca);
end;

{ ---- Out of memory: the allocator fails the DLL's one allocation. }

{ The call raises STATUS_NO_MEMORY, noncontinuable, which Free Pascal's RTL
  makes an EExternalException; the variable keeps its block and count. Only
  the next allocation fails: the RTL allocates as it raises (the backtrace,
  the exception object), and with every allocation failing it could raise
  nothing. }
procedure SemMemoria;
var
  Forma, Conteudo: Integer;
  V: string;
  Nome, Capturada: string;
  Bloco: Pointer;
  Contagem: SizeInt;
  Codigo, Bandeiras: LongWord;
const
  Formas: array[0..1] of string = ('function result', 'variable');
  Conteudos: array[0..2] of string = ('empty', 'an earlier result', 'the host''s own');
  Textos: array[0..2] of string = ('', '', 'host''s own');
begin
  for Forma := 0 to 1 do
    for Conteudo := 0 to 2 do
    begin
      Nome := Format('out of memory, %s into %s', [Formas[Forma], Conteudos[Conteudo]]);
      V := '';
      case Conteudo of
        1: VersaoPravelo01Em(V);
        2: Proprio(V, Textos[2]);
      end;
      Bloco := Pointer(V);
      Contagem := StringRefCount(V);
      Capturada := '';
      Codigo := 0;
      Bandeiras := 0;
      FalhaProximas(1);
      try
        if Forma = 0 then
          V := DLL_VersaoPravelo01
        else
          VersaoPravelo01Em(V);
      except
        on E: Exception do
        begin
          Capturada := string(E.ClassName);
          if E is EExternal then
          begin
            Codigo := EExternal(E).ExceptionRecord^.ExceptionCode;
            Bandeiras := EExternal(E).ExceptionRecord^.ExceptionFlags;
          end;
        end;
      end;
      FalhaProximas(0);
      Confere((Capturada = 'EExternalException') and (Codigo = STATUS_NO_MEMORY) and
        ((Bandeiras and EXCEPTION_NONCONTINUABLE) <> 0),
        Format('%s: raised %s, code %x, flags %x', [Nome, Capturada, Codigo, Bandeiras]));
      if Conteudo = 1 then
        Confere((Pointer(V) = Bloco) and (V = Esperada) and (StringRefCount(V) = Contagem) and
          TextoDoAlocador(V), Nome + ': the variable kept its block, '  + Mostra(V))
      else
        Confere((Pointer(V) = Bloco) and (V = Textos[Conteudo]) and
          (StringRefCount(V) = Contagem), Nome + ': the variable is as it was, ' + Mostra(V));
      Confere(VersaoContada(V, Forma = 1) and (V = Esperada), Nome + ': the next call works');
    end;
end;

{ ---- Many rounds: the allocator's bytes in use must end as they began. }

var
  AntesDasRodadas, DepoisDasRodadas: TContas;
  RodadasMedidas: Boolean;

procedure MuitasRodadas;
begin
  Roda(100, VersaoContada); // whatever the RTL sets up on first use, before measuring
  AntesDasRodadas := Contas;
  Roda(Rodadas, VersaoContada);
  DepoisDasRodadas := Contas;
  RodadasMedidas := True;
  Confere(FalhasNasRodadas = 0, Format('%d checks of %d rounds went wrong',
    [FalhasNasRodadas, Rodadas]));
  Confere(Recusas(DepoisDasRodadas) = Recusas(AntesDasRodadas),
    Format('%d pointers refused in %d rounds',
      [Recusas(DepoisDasRodadas) - Recusas(AntesDasRodadas), Rodadas]));
  Confere(DepoisDasRodadas.Bytes = AntesDasRodadas.Bytes,
    Format('%d rounds: %s''s bytes in use %d before, %d after',
      [Rodadas, Alocador, AntesDasRodadas.Bytes, DepoisDasRodadas.Bytes]));
end;

var
  Base, Fim: TContas;
  BytesDasRodadas: string;

begin
  LeVersaoEsperada('hospede_borlndmm');
  if not ContaHeapDaDLL(GetModuleHandle(Pravelo)) then
  begin
    Writeln('FAILED: the DLL''s import slots for KERNEL32.dll HeapAlloc and HeapFree were not found');
    Halt(1);
  end;

  Grupo('instruments', Instrumentos, RecusasDosInstrumentos, 3);
  Grupo('a fake text', TextoFalso, 1);
  { The figures count from here: what those two asked for is not in them. }
  Base := Contas;
  {$ifndef SEM_BORLNDMM}
  Grupo('memory unit', Memoria);
  {$endif}
  MontaCasos;
  Grupo('comparisons', Comparacoes);
  LiberaCasos;
  Grupo('results', Resultado);
  Grupo('replacing a variable', Substitui);
  Grupo('out of memory', SemMemoria);
  Grupo('initialize and finalize', InicializaFinaliza);
  Grupo('rounds', MuitasRodadas);
  Grupo('threads', Paralelo);

  Fim := Contas;
  if RodadasMedidas then
    BytesDasRodadas := Format('before the rounds %d, after %d',
      [AntesDasRodadas.Bytes, DepoisDasRodadas.Bytes])
  else
    BytesDasRodadas := 'not measured: the rounds stopped first';
  Writeln(Format('checks: %d, rounds: %d', [Verificacoes, Rodadas]));
  {$ifdef SEM_BORLNDMM}
  Writeln(Format('after the instruments, the process heap: %d pointers refused to the host; ' +
    'bytes in use %s', [Fim.Recusados - Base.Recusados, BytesDasRodadas]));
  {$else}
  Writeln(Format('after the instruments, the stand-in: %d blocks made, %d freed, ' +
    '%d pointers refused; bytes in use %s', [Fim.Feitos - Base.Feitos,
    Fim.Liberados - Base.Liberados, Fim.Recusados - Base.Recusados, BytesDasRodadas]));
  {$endif}
  Writeln(Format('after the instruments, the DLL: %d HeapAlloc calls, %d HeapFree calls ' +
    '(%d refused)', [Fim.Alocacoes - Base.Alocacoes, Fim.Liberacoes - Base.Liberacoes,
    Fim.RecusasDoHeap - Base.RecusasDoHeap]));
  Resumo;
end.
