{ A host of QZPravelo01.dll in Free Pascal: prints the library's version line
  and whether the database version 1.9 sorts before the reference 2.0.

    fpc -Fu"%QZP_DIR%\include" -FU. hospede.pas

  with QZP_DIR the folder the win32 zip was unzipped into (-FU. keeps the
  compiled units out of it), by Free Pascal for 32-bit Windows (from Linux,
  with a cross compiler: README.md, "Using it from Pascal", has the
  commands); then QZPravelo01.dll, from the zip's bin\, goes beside
  hospede.exe. The output is UTF-8. }
program hospede;

{$mode objfpc}{$H+}

uses
  QZPravelo01Memoria, // first: from here on the program's strings are blocks of the process heap
  QZPravelo01;

var
  Versao: UnicodeString;
begin
  SetTextCodePage(Output, CP_UTF8);
  DLL_InicializaPravelo01;
  Versao := DLL_VersaoPravelo01;
  Writeln(Versao);
  if DLL_VersaoBancoEhMenor('2.0', '1.9') then
    Writeln('2.0 > 1.9: sim')
  else
    Writeln('2.0 > 1.9: nao');
  DLL_FinalizaPravelo01;
end.
