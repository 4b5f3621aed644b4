{ QZPravelo01Memoria after another memory manager: cmem when built with
  -dCOM_CMEM, heaptrc when built with -gh. The program must stop in the
  unit's initialization, with its message, before its own code runs. }
program gerente_anterior;

uses
  {$ifdef COM_CMEM} cmem, {$endif} QZPravelo01Memoria;

begin
  Writeln('QZPravelo01Memoria let the program run');
end.
