{ QZPravelo01Memoria where it must not serve: after another memory manager,
  cmem when built with -dCOM_CMEM, heaptrc when built with -gh; or in a
  program that imports borlndmm.dll (the tests' stand-in), built with
  -dCOM_BORLNDMM. The program must stop in the unit's initialization, with
  its message, before its own code runs. }
program gerente_anterior;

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
