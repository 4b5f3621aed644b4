{ A unit that leaves one block of a few bytes in Free Pascal's own heap as it
  starts, and never frees it: before QZPravelo01Memoria, the least that unit
  must see (ordem_das_unidades.pas, built with -dPEQUENO). }
unit BlocoPequeno;

{$mode objfpc}

interface

implementation

var
  Bloco: Pointer;

initialization
  Bloco := GetMem(4);
end.
