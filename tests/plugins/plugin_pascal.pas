{ A plug-in of the Delphi platform's, built the platform's way: a library
  whose first unit hands its memory manager to borlndmm.dll
  (SubstitutoMemoria, with the tests' stand-in of that module), in the
  delphiunicode mode, declaring the exports itself with string. Its module
  imports borlndmm.dll; the program that loads it (hospede_plugin.c) may
  not. The DLL's texts for the plug-in must then be blocks of the stand-in,
  and the plug-in's texts the DLL frees freed there: each version line is
  one block made, each text freed one block freed; in each group of checks
  the stand-in refuses nothing and its bytes in use end as they began, and
  the DLL calls neither HeapAlloc nor HeapFree; in all, as many blocks are
  freed as made. The groups (alocador.inc's): the version line, freeing it
  and appending to it, once and in 10,000 rounds of each; the comparison's
  cases over texts the plug-in makes; 8 threads; initialize and finalize
  (comum.inc's). Its entry is QZPT_Executa (plugin.h); it prints each failed
  check, what each step's rounds saw, and its figures. }
library plugin_pascal;

{$mode delphiunicode}

uses
  SubstitutoMemoria, // first, as the platform's ShareMem
  Classes, SysUtils, Windows;

{$I exportacoes.inc}
{$I comum.inc}
{$I alocador.inc}

var
  { The plug-in's name and the moment, leading the lines it prints. }
  Prefixo: string;

function Figuras(const Antes, Depois: TContas): string;
begin
  Result := Format('the stand-in made %d blocks, freed %d and refused %d; bytes in use %d ' +
    'before, %d after; the DLL called HeapAlloc %d times and HeapFree %d times (%d refused)',
    [Depois.Feitos - Antes.Feitos, Depois.Liberados - Antes.Liberados,
      Depois.Recusados - Antes.Recusados, Antes.Bytes, Depois.Bytes,
      Depois.Alocacoes - Antes.Alocacoes, Depois.Liberacoes - Antes.Liberacoes,
      Depois.RecusasDoHeap - Antes.RecusasDoHeap]);
end;

{ ---- The version line. }

{ The version line into V, as VersaoContada, and the stand-in frees V's old
  text when V held its last reference: the RTL frees it after a call through
  the function, the DLL when the variable is passed by hand. As this
  returns, the compiler's temporary for the result is given back: V holds
  the only reference. }
function VersaoTrocada(var V: string; PelaVariavel: Boolean): Boolean;
var
  Livres, Livre: LongInt;
begin
  Livre := Ord((Pointer(V) <> nil) and (StringRefCount(V) = 1));
  Livres := Liberados;
  Result := VersaoContada(V, PelaVariavel);
  Result := Result and (Liberados = Livres + Livre);
end;

{ Empties V, its only reference: the stand-in frees one block. }
function Libera(var V: string): Boolean;
var
  Livres: LongInt;
begin
  Livres := Liberados;
  V := '';
  Result := Liberados = Livres + 1;
end;

procedure Resultado;
var
  V: string;
begin
  Confere(VersaoTrocada(V, False), 'the version line is one block of the stand-in');
  Confere(TextoDoAlocador(V), 'the version line''s record is a live block of the stand-in');
  ConfereResultado(V);
  Confere(Libera(V), 'freeing the version line frees one block of the stand-in');
  Confere(VersaoTrocada(V, True), 'the version line into a variable passed by hand');
  Confere(VersaoTrocada(V, True), 'the version line into the variable holding the last one');
  V := V + 'x';
  Confere(V = Esperada + 'x', 'appended to: ' + Mostra(V));
  Confere(Libera(V), 'freeing it frees one block of the stand-in');
end;

{ ---- 10,000 rounds of each step, every one through the function and
  through the variable in turn. A round that raises (a block refused is
  EInvalidPointer) is counted, and the next one runs. }

type
  TPasso = (PassoVersao, PassoLibera, PassoAnexa);

const
  NomesDosPassos: array[TPasso] of string = ('the version line', 'freeing it',
    'appending to it');

procedure Rodada(Passo: TPasso; PelaVariavel: Boolean; var V: string;
  var Erradas, RecusasAoAnexar: LongInt);
var
  Antes: LongInt;
begin
  if not VersaoTrocada(V, PelaVariavel) or (V <> Esperada) then
    Inc(Erradas);
  case Passo of
    PassoLibera:
      if not Libera(V) then
        Inc(Erradas);
    PassoAnexa:
      begin
        Antes := Recusados;
        try
          V := V + 'x';
        finally
          Inc(RecusasAoAnexar, Recusados - Antes);
        end;
        if V <> Esperada + 'x' then
          Inc(Erradas);
      end;
  end;
end;

procedure MuitasRodadas(Passo: TPasso);
var
  I: Integer;
  V: string;
  Erradas, Vezes, RecusasAoAnexar: LongInt;
  Primeira, Figura: string;
  Antes, Depois: TContas;
begin
  Erradas := 0;
  Vezes := 0;
  RecusasAoAnexar := 0;
  Primeira := '';
  Antes := Contas;
  { One more turn empties V. }
  for I := 1 to Rodadas + 1 do
    try
      if I <= Rodadas then
        Rodada(Passo, Odd(I), V, Erradas, RecusasAoAnexar)
      else
        V := '';
    except
      on E: Exception do
      begin
        if Vezes = 0 then
          Primeira := string(E.ClassName) + ': ' + string(E.Message);
        Inc(Vezes);
      end;
    end;
  Depois := Contas;
  Figura := Format('%d rounds of %s: %d went wrong, %d raised', [Rodadas, NomesDosPassos[Passo],
    Erradas, Vezes]);
  if Vezes > 0 then
    Figura := Figura + ', the first ' + Primeira;
  Figura := Figura + '; ' + Figuras(Antes, Depois);
  if Passo = PassoAnexa then
    Figura := Figura + Format('; %d of the refusals in the appends', [RecusasAoAnexar]);
  Writeln(Prefixo, Figura);
  Confere(Erradas = 0, Format('%d rounds of %s: %d went wrong', [Rodadas, NomesDosPassos[Passo],
    Erradas]));
  Confere(Vezes = 0, Format('%d rounds of %s: %d raised', [Rodadas, NomesDosPassos[Passo], Vezes]));
end;

procedure RodadasDaVersao;
begin
  MuitasRodadas(PassoVersao);
end;

procedure RodadasDeLiberar;
begin
  MuitasRodadas(PassoLibera);
end;

procedure RodadasDeAnexar;
begin
  MuitasRodadas(PassoAnexa);
end;

{ ---- The entry. }

{ Apart from the entry, so that the temporaries of its names are given back
  as it returns. }
procedure Grupos;
begin
  Grupo('the version line, once', Resultado);
  Grupo(Format('%d rounds of the version line', [Rodadas]), RodadasDaVersao);
  Grupo(Format('%d rounds of freeing it', [Rodadas]), RodadasDeLiberar);
  Grupo(Format('%d rounds of appending to it', [Rodadas]), RodadasDeAnexar);
  MontaCasos;
  Grupo('comparisons', Comparacoes);
  LiberaCasos;
  Grupo(Format('%d threads', [Trabalhadores]), Paralelo);
  Grupo('initialize and finalize', InicializaFinaliza);
end;

function Executa(Etapa: PAnsiChar; Linha: PWideChar): LongInt; stdcall;
var
  Inicio, Fim: TContas;
  VerificacoesAntes, FalhasAntes: LongInt;
begin
  Prefixo := 'Pascal plug-in, ' + string(AnsiString(Etapa)) + ': ';
  Esperada := Linha;
  VerificacoesAntes := Verificacoes;
  FalhasAntes := Falhas;
  try
    if ContaHeapDaDLL(GetModuleHandle(Pravelo)) then
    begin
      Inicio := Contas;
      Grupos;
      Fim := Contas;
      Writeln(Prefixo, 'in all, ', Figuras(Inicio, Fim));
      Confere((Fim.Feitos - Inicio.Feitos = Fim.Liberados - Inicio.Liberados) and
        (Fim.Bytes = Inicio.Bytes) and (Recusas(Fim) = Recusas(Inicio)) and
        (Fim.Alocacoes = Inicio.Alocacoes) and (Fim.Liberacoes = Inicio.Liberacoes),
        'in all, as many blocks freed as made, the bytes in use back, nothing refused and no ' +
        'heap call of the DLL''s');
    end
    else
      Confere(False, 'QZPravelo01.dll''s import slots for KERNEL32.dll HeapAlloc and HeapFree');
  finally
    DevolveHeapDaDLL;
  end;
  Writeln(Prefixo, Format('%d passed, %d failed', [Verificacoes - VerificacoesAntes -
    (Falhas - FalhasAntes), Falhas - FalhasAntes]));
  Result := Falhas - FalhasAntes;
end;

exports
  Executa name 'QZPT_Executa';

end.
