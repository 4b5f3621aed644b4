{ QZPravelo01.dll for Free Pascal hosts on 32-bit Windows.

  The DLL's texts are the 32-bit UnicodeString record itself (code page,
  element size, reference count and length before the first unit). So a
  host passes and receives its own UnicodeString, provided that its strings
  come from the allocator the DLL uses for its texts: borlndmm.dll in a
  program that imports it (one built with the platform's ShareMem), the
  process heap otherwise. A Free Pascal program's strings are blocks of the
  process heap when its uses clause starts with QZPravelo01Memoria:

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
  share/doc/QZPravelo01/ABI.md. }
unit QZPravelo01;

{$ifdef CPU64}
  {$error QZPravelo01 is for 32-bit hosts only: 64-bit UnicodeString has another layout. A 64-bit host passes PWideChar texts that it makes and releases itself (ABI.md, "Pascal hosts").}
{$endif}

{$mode objfpc}{$H+}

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
  structured exception STATUS_NO_MEMORY. }
function DLL_VersaoPravelo01: UnicodeString;
  stdcall; external QZPravelo01DLL name 'DLL_VersaoPravelo01';

procedure DLL_FinalizaPravelo01;
  stdcall; external QZPravelo01DLL name 'DLL_FinalizaPravelo01';

procedure DLL_InicializaPravelo01;
  stdcall; external QZPravelo01DLL name 'DLL_InicializaPravelo01';

implementation

end.
