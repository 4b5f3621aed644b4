#!/usr/bin/env bash
# Benchmarks: builds them in presets of their own (Release, no sanitizers),
# runs the built DLL's under Wine, those of a program that imports
# borlndmm.dll (the tests' stand-in) under 32-bit and 64-bit Wine, and the
# platform-independent code's natively, and prints one table of ratios, then
# the comparison's cost by length. Every ratio is measured within this one
# run. The programs' logs go to build/bench-*/bench.log.
#   scripts/bench.sh [ROUNDS]     (15 rounds unless told otherwise)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

rodadas=${1:-15}
for preset in bench-win32 bench-win64 bench-native; do
    cmake --preset "$preset" >/dev/null
    if ! cmake --build --preset "$preset" >"build/$preset/build.log" 2>&1; then
        cat "build/$preset/build.log" >&2
        exit 1
    fi
done

w=build/bench-win32
w64=build/bench-win64
n=build/bench-native
# Each build's Wine server is stopped again however this ends.
trap '"$w/wine.sh" --encerra; "$w64/wine.sh" --encerra' EXIT
windows=$("$w/wine.sh" "$w/bin/bench_dll.exe" "$rodadas" 2>"$w/bench.log" | tr -d '\r')
# The stand-in lies in a folder of its own, found on WINEPATH.
: >"$w64/bench.log"
for b in "$w" "$w64"; do
    windows+=$'\n'$(WINEPATH="Z:$PWD/$b/borlndmm" "$b/wine.sh" "$b/bin/bench_borlndmm.exe" \
        "$rodadas" 2>>"$b/bench.log" | tr -d '\r')
done
nativo=$("$n/bin/bench_nativo" --benchmark_repetitions="$rodadas" 2>"$n/bench.log")

modelo=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "Machine: ${modelo:-unknown processor}, $(nproc) processors online;" \
    "$(wine --version), $(i686-w64-mingw32-g++-posix -dumpfullversion) (cross)," \
    "$(g++ -dumpfullversion) (native); commit $(git rev-parse --short HEAD 2>/dev/null ||
        echo none), $(date -u +%Y-%m-%d); $rodadas rounds."
echo
printf '%s\n%s\n' "$windows" "$nativo" | sed -n 's/^F|//p'
echo
printf '%s\n' "$windows" | sed -n 's/^C|//p'
