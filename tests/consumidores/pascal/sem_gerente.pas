{ A Free Pascal host that forgot QZPravelo01Memoria: it compares, which
  only lends the DLL its strings, and then asks for the version line, which
  QZPravelo01.pas must refuse with its message before a result is freed in
  the wrong heap. Built in the objfpc and delphiunicode modes, and with
  -dBIBLIOTECA as a library that does the same as it loads, which the
  program carregador.pas loads. }
{$ifdef BIBLIOTECA}
library sem_gerente;
{$else}
program sem_gerente;
{$endif}

uses
  QZPravelo01;

begin
  if DLL_VersaoBancoEhMenor('2.0', '1.9') then
    Writeln('the comparison ran');
  Writeln(Length(DLL_VersaoPravelo01), ' code units of version line');
end.
