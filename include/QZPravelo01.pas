{ QZPravelo01.dll for Pascal hosts: Free Pascal programs for 32-bit Windows,
  and programs of the Delphi platform for 32-bit and 64-bit Windows.

  The DLL's texts are the platform's UnicodeString record, 32-bit and 64-bit,
  and Free Pascal's 32-bit one is the same (code page, element size,
  reference count and length before the first unit). So a host passes and
  receives its own UnicodeString, provided that its strings come from the
  allocator the DLL uses for its texts: borlndmm.dll in a program that
  imports it, or for the calls of a library that does, the process heap
  otherwise. Which host does what:
  - a program of the platform's built with ShareMem as its first unit
    imports borlndmm.dll, and uses this unit with no memory unit; so does a
    library of the platform's built so, inside any program;
  - a program of the platform's without ShareMem must add it, first in its
    uses clause, and ship borlndmm.dll beside it;
  - a Free Pascal program puts QZPravelo01Memoria first in its uses clause,
    so that its strings are blocks of the process heap:

    program Hospede;
    uses QZPravelo01Memoria, QZPravelo01;
    begin
      SetTextCodePage(Output, CP_UTF8);                // results printed as UTF-8
      Writeln(DLL_VersaoPravelo01);
      Writeln(DLL_VersaoBancoEhMenor('2.0', '1.9'));   // TRUE
    end.

  Arguments are borrowed for the call. A result is a string like any other,
  which the RTL releases. Writeln converts it to an ANSI code page unless the
  output's code page is set, as above. The binary interface is in
  share/doc/QZPravelo01/ABI.md.

  The unit has no mode of its own, and so compiles in the mode its host
  compiles units in: Free Pascal's fpc, objfpc, delphi or delphiunicode. It
  was checked for the platform's compiler by reading and in Free Pascal's
  delphi modes, not with that compiler. }
unit QZPravelo01;

{ Free Pascal's 64-bit UnicodeString record has a 64-bit count and length,
  where the 64-bit DLL's texts have the platform's 32-bit ones. The
  platform's 64-bit compiler defines CPU64BITS and CPUX64, not CPU64. }
{$IFDEF FPC}
  {$IFDEF CPU64}
    {$MESSAGE FATAL 'QZPravelo01.pas is not for 64-bit Free Pascal: its UnicodeString has a 64-bit count and length, not the 32-bit ones of the 64-bit DLL''s texts. Such a host passes PWideChar texts it makes and frees itself (ABI.md, "Pascal hosts").'}
  {$ENDIF}
{$ENDIF}

interface

const
  QZPravelo01DLL = 'QZPravelo01.dll';

{ QZPravelo01Versao*: the version this unit comes with, in the file the build
  writes beside it. }
{$I QZPravelo01Versao.inc}

{ True when VersaoBanco sorts strictly before VersaoReferencia, UTF-16 code
  unit by code unit, as unsigned numbers; a prefix sorts first. Ordinal:
  '10' sorts before '9'. The DLL answers in the whole 32-bit word, 0 or 1:
  exactly False or True. }
function DLL_VersaoBancoEhMenor(const VersaoReferencia, VersaoBanco: UnicodeString): Boolean;
  stdcall; external QZPravelo01DLL name 'DLL_VersaoBancoEhMenor';

{ The version line: for the DLL these units come with,
  'DLL ' + QZPravelo01VersaoTexto + ' - Banco Mínimo - '. The compiler passes
  the address of the result's variable as the one argument, as the DLL takes
  it; the DLL releases what that variable held. Out of memory is the
  structured exception STATUS_NO_MEMORY.
  Under Free Pascal the line comes through a function of this unit, which
  first makes sure, once, that the module's strings are not blocks of Free
  Pascal's own heap: the DLL's texts never are (they are the process
  heap's, or borlndmm.dll's), and the line, or the text it replaces, would
  be freed in the wrong heap far from the call. When they are, it stops the
  program with a message that names QZPravelo01Memoria. The comparison
  needs no such check: it only borrows the host's strings. }
{$IFDEF FPC}
function DLL_VersaoPravelo01: UnicodeString; stdcall;
{$ELSE}
function DLL_VersaoPravelo01: UnicodeString;
  stdcall; external QZPravelo01DLL name 'DLL_VersaoPravelo01';
{$ENDIF}

{ Optional: they mark the host's use of the library and change no result. }
procedure DLL_InicializaPravelo01;
  stdcall; external QZPravelo01DLL name 'DLL_InicializaPravelo01';

procedure DLL_FinalizaPravelo01;
  stdcall; external QZPravelo01DLL name 'DLL_FinalizaPravelo01';

implementation

{$IFDEF FPC}
function VersaoDaDll: UnicodeString; stdcall; external QZPravelo01DLL name 'DLL_VersaoPravelo01';

var
  GerenteConferido: Boolean = False;

function DLL_VersaoPravelo01: UnicodeString; stdcall;
begin
  { Free Pascal's own heap is the one memory manager not set by a unit; the
    function's name, not Result, which Free Pascal's fpc mode lacks. }
  if not GerenteConferido then
  begin
    if not IsMemoryManagerSet then
    begin
      {$push}{$I-}
      Writeln(StdErr, 'QZPravelo01: this module''s strings are blocks of Free Pascal''s own ' +
        'heap, and QZPravelo01.dll''s texts are not; put QZPravelo01Memoria first in the ' +
        'program''s uses clause (ABI.md, "Pascal hosts").');
      {$pop}
      Halt(1);
    end;
    GerenteConferido := True;
  end;
  DLL_VersaoPravelo01 := VersaoDaDll;
end;
{$ENDIF}

end.
