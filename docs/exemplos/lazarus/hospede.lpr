{ A Lazarus project's host of QZPravelo01.dll: prints the library's version
  line and whether the database version 1.9 sorts before the reference 2.0.

  hospede.lpi requires the package QZPravelo01Pacote, which it finds at
  DIR/include/QZPravelo01Pacote.lpk, with DIR the folder the win32 zip was
  unzipped into, or by name once the package was opened in Lazarus. Build it
  in Lazarus or with

    lazbuild hospede.lpi

  for i386-win32, the project's target; then QZPravelo01.dll, from DIR\bin,
  goes beside hospede.exe. The package adds no unit to this uses clause: the
  program names QZPravelo01Memoria itself, first. The output is UTF-8. }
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
