#!/usr/bin/env bash
# Benchmarks: builds them in presets of their own (Release, no sanitizers),
# runs every program of the built DLL's that each Windows build lists
# (bench/CMakeLists.txt) under its Wine, with the tests' stand-in for
# borlndmm.dll on the path, and the platform-independent code's natively,
# and prints one table of ratios, then the comparison's cost by length. Every
# ratio is measured within this one run. It also draws that cost, from this
# run's figures, into docs/custo_por_comprimento.svg (with gnuplot). The
# programs' logs go to build/bench-*/bench.log.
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

n=build/bench-native
windows=()
# Each build's Wine server is stopped again however this ends.
trap 'for b in "${windows[@]}"; do "$b/wine.sh" --encerra; done' EXIT
saida=""
for b in build/bench-win32 build/bench-win64; do
    windows+=("$b")
    : >"$b/bench.log"
    while read -r programa; do
        saida+=$(WINEPATH="Z:$PWD/$b/borlndmm" "$b/wine.sh" "$b/bin/$programa.exe" "$rodadas" \
            2>>"$b/bench.log" | tr -d '\r')$'\n'
    done <"$b/bench/programas.txt"
done
saida+=$("$n/bin/bench_nativo" --benchmark_repetitions="$rodadas" 2>"$n/bench.log")

modelo=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
commit=$(git rev-parse --short HEAD 2>/dev/null || echo none)
echo "Machine: ${modelo:-unknown processor}, $(nproc) processors online;" \
    "$(wine --version), $(i686-w64-mingw32-g++-posix -dumpfullversion) (cross)," \
    "$(g++ -dumpfullversion) (native); commit $commit, $(date -u +%Y-%m-%d); $rodadas rounds."
echo
echo "| Figure | Measured | Against | Ratio | Goal | Verdict |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "$saida" | sed -n 's/^F|//p'
echo
printf '%s\n' "$saida" | sed -n 's/^C|//p'

# The plot: nanoseconds a compare by length, one line a candidate, on
# logarithmic axes; the columns' titles are the program's first row.
dados=build/bench-win32/comprimentos.tsv
printf '%s\n' "$saida" | sed -n 's/^P|//p' >"$dados"
colunas=$(head -n 1 "$dados" | awk -F '\t' '{ print NF }')
gnuplot <<GNUPLOT
set terminal svg size 860,540 font "sans,12" background "white"
set output "docs/custo_por_comprimento.svg"
set datafile separator "\t"
set title "Cost of one compare by length: two texts equal but in their last unit\n(32-bit, under Wine; commit $commit, $rodadas rounds)"
set logscale xy
set xlabel "Length of each text (UTF-16 code units)"
set ylabel "Time per compare"
set xrange [0.8:1.25 * 1048576]
set xtics ("1" 1, "4" 4, "16" 16, "64" 64, "256" 256, "1 Ki" 1024, "4 Ki" 4096, \
    "16 Ki" 16384, "64 Ki" 65536, "256 Ki" 262144, "1 Mi" 1048576)
set ytics ("1 ns" 1, "10 ns" 10, "100 ns" 100, "1 µs" 1e3, "10 µs" 1e4, "100 µs" 1e5, \
    "1 ms" 1e6)
set grid
set colorsequence podo
set key top left Left reverse
plot for [c=2:$colunas] "$dados" using 1:c with linespoints linewidth 2 title columnheader(c)
GNUPLOT
