#!/usr/bin/env bash
# Builds Free Pascal's cross compiler for 32-bit Windows (ppcross386) and its
# run-time library from Debian's fpc-source package, with Debian's own native
# compiler, into a cache outside the repository:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/QZPravelo01/fpc-3.2.2-i386-win32/
#       bin/ppcross386
#       units/i386-win32/        the RTL's units
# Prints the compiler's path. Does nothing but print it when the cache is
# there already; QZP_FPC_WIN32_CACHE names another folder. With --pasta it
# prints the cache's folder, built or not, and does nothing else: the build
# (cmake/FreePascal.cmake) looks there, so the folder is named here alone.
#
# Debian ships neither a Windows target nor the sources' generated Makefiles,
# so they are made here with fpcmake. Free Pascal's own assembler and linker
# serve win32: no binutils are needed. The build happens in a temporary folder
# beside the cache and is moved into place in one rename, so a build that
# stopped halfway is never taken for a finished one.
set -euo pipefail

versao=3.2.2
cache=${QZP_FPC_WIN32_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/QZPravelo01/fpc-$versao-i386-win32}
compilador=$cache/bin/ppcross386
if [ "${1:-}" = --pasta ]; then
    echo "$cache"
    exit 0
fi

pronto() { [ -x "$compilador" ] && [ -f "$cache/units/i386-win32/system.ppu" ]; }

if pronto; then
    echo "$compilador"
    exit 0
fi

falta() { echo "fpc-win32: $1; scripts/setup.sh installs it" >&2; exit 1; }
command -v ppcx64 >/dev/null || falta "no ppcx64 (fp-compiler-$versao)"
command -v fpcmake >/dev/null || falta "no fpcmake (fp-utils-$versao)"
command -v make >/dev/null || falta "no make"
fontes=$(dpkg -L "fpc-source-$versao" 2>/dev/null | sed -n "s|^\(.*/fpcsrc/$versao\)/compiler\$|\1|p") || true
[ -n "$fontes" ] && [ -d "$fontes/rtl" ] || falta "no fpc-source-$versao"
# Debian's sources lack the compiler's message files; the installed compiler
# has the same ones.
mensagens=$(dpkg -L "fp-compiler-$versao" 2>/dev/null | grep "/msg$" | head -n1) || true
[ -n "$mensagens" ] && [ -f "$mensagens/errore.msg" ] || falta "no message files of fp-compiler-$versao"

pai=$(dirname "$cache")
mkdir -p "$pai"
# One build at a time; a second caller waits and then finds the cache.
exec 9>"$pai/.fpc-win32.trava"
flock 9
if pronto; then
    echo "$compilador"
    exit 0
fi

trabalho=$(mktemp -d "$pai/.fpc-win32.XXXXXX")
trap 'rm -rf "$trabalho"' EXIT
trap 'exit 1' INT TERM HUP
registro=$trabalho/registro.txt
inicio=$SECONDS

etapa() {
    if ! "$@" >>"$registro" 2>&1; then
        echo "fpc-win32: failed: $*" >&2
        tail -n 40 "$registro" >&2
        exit 1
    fi
}

echo "fpc-win32: building Free Pascal $versao for i386-win32 from $fontes" >&2
mkdir -p "$trabalho/fontes"
cp -R "$fontes/compiler" "$fontes/rtl" "$trabalho/fontes/"
chmod -R u+w "$trabalho/fontes"
cp -R "$mensagens" "$trabalho/fontes/compiler/msg"
# The one per-CPU make fragment the sources leave out: the i386 include files
# that the RTL's Makefiles depend on.
cat >"$trabalho/fontes/rtl/i386/makefile.cpu" <<'EOF'
CPUNAMES=i386 math set setjump setjumph strings stringss
CPUINCNAMES=$(addsuffix .inc,$(CPUNAMES))
EOF

etapa sh -c "cd '$trabalho/fontes/compiler' && fpcmake -Tall -w"
etapa sh -c "cd '$trabalho/fontes/rtl' && fpcmake -Tall -r -w"
# A compiler that runs here (x86-64 Linux) and writes i386 code.
etapa make -C "$trabalho/fontes/compiler" compiler FPC=ppcx64 OS_TARGET=linux CPU_TARGET=x86_64 \
    PPC_TARGET=i386 EXENAME=ppcross386 CROSSBINDIR= BINUTILSPREFIX= CROSSCYCLEBOOTSTRAP=1
etapa make -C "$trabalho/fontes/rtl" all FPC="$trabalho/fontes/compiler/ppcross386" CPU_TARGET=i386 \
    OS_TARGET=win32 CROSSBINDIR= BINUTILSPREFIX=

novo=$trabalho/novo
mkdir -p "$novo/bin" "$novo/units"
cp "$trabalho/fontes/compiler/ppcross386" "$novo/bin/"
cp -R "$trabalho/fontes/rtl/units/i386-win32" "$novo/units/"
dpkg-query -W -f='fpc-source-${Version}\n' "fpc-source-$versao" >"$novo/origem.txt"

# A cache that is there but incomplete (removed by hand halfway) is replaced.
rm -rf "$cache"
mv "$novo" "$cache"
echo "fpc-win32: built in $((SECONDS - inicio)) s" >&2
echo "$compilador"
