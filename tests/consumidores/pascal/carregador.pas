{ Loads the library its command line names, as a program that does not
  import borlndmm.dll loads a plug-in, and says whether it loaded. }
program carregador;

{$mode objfpc}{$H+}

uses
  Windows;

begin
  if LoadLibrary(PChar(ParamStr(1))) <> 0 then
    Writeln('the library loaded')
  else
    Writeln('the library did not load');
end.
