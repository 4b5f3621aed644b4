{ QZPravelo01Memoria with SysUtils and Classes, which allocate as they start:
  first, as it must be, or after them (built with -dDEPOIS), in the order a
  Lazarus template gives, or first but for BlocoPequeno, which leaves one
  block of a few bytes (-dPEQUENO). First, the program runs, its strings,
  list and exception come and go through the process heap, and it ends with
  no pointer refused; after either, it must stop in the unit's
  initialization, with its message, before its own code runs. Its arguments
  are there only to make the command line long: the RTL keeps them in its
  own heap.
    ordem_das_unidades.exe [ARGUMENT...] }
program ordem_das_unidades;

{$mode objfpc}{$H+}

uses
  {$if defined(DEPOIS)}
  SysUtils, Classes, QZPravelo01Memoria;
  {$elseif defined(PEQUENO)}
  BlocoPequeno, QZPravelo01Memoria, SysUtils, Classes;
  {$else}
  QZPravelo01Memoria, SysUtils, Classes;
  {$endif}

var
  Lista: TStringList;
  I: Integer;
begin
  Lista := TStringList.Create;
  try
    for I := 0 to ParamCount do
      Lista.Add(ParamStr(I));
    try
      raise Exception.Create('caught');
    except
      on E: Exception do
        Lista.Add(E.Message);
    end;
    Writeln(Format('QZPravelo01Memoria let the program run: %d arguments, %d characters, ' +
      '%d pointers refused', [ParamCount, Length(Lista.Text), RecusasDoHeap]));
  finally
    Lista.Free;
  end;
end.
