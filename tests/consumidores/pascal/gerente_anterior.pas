{ QZPravelo01Memoria where it must not serve: after another memory manager,
  cmem when built with -dCOM_CMEM, heaptrc when built with -gh; or in a
  program that imports borlndmm.dll (the tests' stand-in), built with
  -dCOM_BORLNDMM, and in a library that does, with -dBIBLIOTECA too, which
  the program carregador.pas loads. The module must stop in the unit's
  initialization, with its message, before its own code runs. }
{$ifdef BIBLIOTECA}
library gerente_anterior;
{$else}
program gerente_anterior;
{$endif}

uses
  {$ifdef COM_CMEM} cmem, {$endif} QZPravelo01Memoria;

{$ifdef COM_BORLNDMM}
function SubstitutoFeitos: LongInt; cdecl; external 'borlndmm.dll';
{$endif}

begin
  Writeln('QZPravelo01Memoria let the program run');
  {$ifdef COM_BORLNDMM}
  Writeln(SubstitutoFeitos);
  {$endif}
end.
