{ QZPravelo01Memoria's reader of a loaded module's import directory
  (QZPravelo01Importacao.inc, the shipped copy) over the table of images that
  the header's reader runs natively, from the files of tests/imagens/
  (importacoes.h says what they hold). Each image is mapped as the loader
  maps one: in pages of its own that end where it ends, followed by an
  inaccessible page, its unreadable pages PAGE_NOACCESS, so that a read the
  reader did not first ask VirtualQuery about faults the row. Every row must
  answer as the header's reader does: whether the image imports
  borlndmm.dll.
    importacao_pascal.exe FOLDER
  Prints each row that answered otherwise, and "N passed, M failed"; exits
  with 1 when any did. }
program importacao_pascal;

{$mode objfpc}{$H+}

uses
  SysUtils, Windows;

{$I QZPravelo01Importacao.inc}

const
  Pagina = 4096;

var
  Verificacoes, Falhas: LongInt;

procedure Confere(Condicao: Boolean; const Descricao: string);
begin
  Inc(Verificacoes);
  if not Condicao then
  begin
    Inc(Falhas);
    Writeln('FAILED: ', Descricao);
  end;
end;

type
  TLinha = record
    Arquivo, Nome: string;
    Importa: Boolean;
    Ilegiveis: array of LongWord;
  end;

{ The next field of Linha, up to a blank, taken off it. }
function Campo(var Linha: string): string;
var
  Blank: SizeInt;
begin
  Blank := Pos(' ', Linha);
  if Blank = 0 then
    raise Exception.Create('not a row of four fields');
  Result := Copy(Linha, 1, Blank - 1);
  Delete(Linha, 1, Blank);
end;

function Numero(const Texto: string): LongWord;
var
  Valor: Int64;
begin
  if (Texto = '') or not (Texto[1] in ['0'..'9']) or not TryStrToInt64(Texto, Valor) or
    (Valor > High(LongWord)) then
    raise Exception.CreateFmt('not a number: ''%s''', [Texto]);
  Result := LongWord(Valor);
end;

function LeLinha(Texto: string): TLinha;
var
  Paginas: string;
  Virgula: SizeInt;
begin
  Result.Arquivo := Campo(Texto);
  Result.Importa := Numero(Campo(Texto)) <> 0;
  Paginas := Campo(Texto);
  Result.Nome := Texto;
  SetLength(Result.Ilegiveis, 0);
  if Paginas = '-' then
    Exit;
  Paginas := Paginas + ',';
  while Paginas <> '' do
  begin
    Virgula := Pos(',', Paginas);
    SetLength(Result.Ilegiveis, Length(Result.Ilegiveis) + 1);
    Result.Ilegiveis[High(Result.Ilegiveis)] := Numero(Copy(Paginas, 1, Virgula - 1));
    Delete(Paginas, 1, Virgula);
  end;
end;

function LeBytes(const Arquivo: string): TBytes;
var
  F: File;
begin
  Result := nil;
  AssignFile(F, Arquivo);
  FileMode := fmOpenRead;
  Reset(F, 1);
  try
    SetLength(Result, FileSize(F));
    if Length(Result) > 0 then
      BlockRead(F, Result[0], Length(Result));
  finally
    CloseFile(F);
  end;
end;

{ The row's image mapped and read: its answer, or what went wrong. }
function Responde(const Linha: TLinha; const Bytes: TBytes; out Importa: Boolean): string;
var
  Paginas: PtrUInt;
  Mapa, Base: PByte;
  I: Integer;
  Antiga: DWORD;
begin
  Result := '';
  Importa := False;
  Paginas := (PtrUInt(Length(Bytes)) + Pagina - 1) div Pagina;
  Mapa := VirtualAlloc(nil, (Paginas + 1) * Pagina, MEM_RESERVE or MEM_COMMIT, PAGE_READWRITE);
  if Mapa = nil then
    Exit('VirtualAlloc failed');
  try
    { An image of no whole pages starts inside its first page, so that it
      still ends against the inaccessible one. }
    Base := Mapa + Paginas * Pagina - PtrUInt(Length(Bytes));
    if Length(Bytes) > 0 then
      Move(Bytes[0], Base^, Length(Bytes));
    if not VirtualProtect(Mapa + Paginas * Pagina, Pagina, PAGE_NOACCESS, Antiga) then
      Exit('VirtualProtect failed after the image');
    for I := 0 to High(Linha.Ilegiveis) do
      if (Base <> Mapa) or (Linha.Ilegiveis[I] >= Paginas) or
        not VirtualProtect(Base + Linha.Ilegiveis[I] * Pagina, Pagina, PAGE_NOACCESS, Antiga) then
        Exit(Format('page %d cannot be made unreadable', [Linha.Ilegiveis[I]]));
    try
      Importa := ImportaModulo(PtrUInt(Base), 'borlndmm.dll');
    except
      on E: Exception do
        Result := 'raised ' + E.ClassName + ': ' + E.Message;
    end;
  finally
    VirtualFree(Mapa, 0, MEM_RELEASE);
  end;
end;

var
  Pasta, Texto, Erro: string;
  Indice: TextFile;
  Linhas, Lidas: LongInt;
  Linha: TLinha;
  Importa: Boolean;

begin
  if ParamCount <> 1 then
  begin
    Writeln('usage: importacao_pascal FOLDER');
    Halt(2);
  end;
  Pasta := IncludeTrailingPathDelimiter(ParamStr(1));
  AssignFile(Indice, Pasta + 'importacoes.txt');
  Reset(Indice);
  Linhas := -1;
  Lidas := 0;
  while not Eof(Indice) do
  begin
    Readln(Indice, Texto);
    if (Texto <> '') and (Texto[1] = '#') then
      Continue;
    if Linhas < 0 then
    begin
      Linhas := Numero(Texto);
      Continue;
    end;
    Linha := LeLinha(Texto);
    Inc(Lidas);
    Erro := Responde(Linha, LeBytes(Pasta + Linha.Arquivo), Importa);
    if Erro <> '' then
      Confere(False, Format('%s (%s): %s', [Linha.Nome, Linha.Arquivo, Erro]))
    else
      Confere(Importa = Linha.Importa, Format('%s (%s): imports borlndmm.dll: %s, not %s',
        [Linha.Nome, Linha.Arquivo, BoolToStr(Importa, True), BoolToStr(Linha.Importa, True)]));
  end;
  CloseFile(Indice);
  Confere((Linhas > 0) and (Lidas = Linhas), Format('%d rows read, of the %d the index counts',
    [Lidas, Linhas]));
  Writeln(Format('%d images, %d passed, %d failed', [Lidas, Verificacoes - Falhas, Falhas]));
  if Falhas <> 0 then
    Halt(1);
end.
