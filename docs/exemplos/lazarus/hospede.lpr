{ A Lazarus project's host of QZPravelo01.dll: prints the library's version
  line and whether the database version 1.9 sorts before the reference 2.0.

  hospede.lpi requires the package QZPravelo01Pacote, which it finds at
  include/QZPravelo01Pacote.lpk of the win32 zip's folder while it lies in
  the zip's tree, or by name once the package was opened in Lazarus, or
  registered with lazbuild --add-package-link. Build it for i386-win32, the
  project's target, in Lazarus or with lazbuild, as README.md, "Using it from
  Lazarus", says; then QZPravelo01.dll, from the zip's bin\, goes beside
  hospede.exe. The package adds no unit to this uses clause: the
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
