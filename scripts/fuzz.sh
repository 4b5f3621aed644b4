#!/usr/bin/env bash
# Runs the fuzz targets for longer than their tests do, side by side:
#   scripts/fuzz.sh [SECONDS]     (3600 each when not given)
# They start from the seed corpus in fuzz/corpus and from what earlier runs
# found (build/fuzz/fuzz/achados/TARGET, where new inputs go); an input that
# fails lands in build/fuzz/fuzz/artefatos and replays with
#   build/fuzz/bin/TARGET_fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

segundos=${1:-3600}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
saida=build/fuzz/fuzz
mkdir -p "$saida/artefatos"

pids=()
for alvo in compara versao importacao; do
    mkdir -p "$saida/achados/$alvo"
    echo "== ${alvo}_fuzz for $segundos s, log in $saida/$alvo.log"
    "build/fuzz/bin/${alvo}_fuzz" -max_total_time="$segundos" -print_final_stats=1 \
        -artifact_prefix="$saida/artefatos/$alvo-" "$saida/achados/$alvo" "fuzz/corpus/$alvo" \
        >"$saida/$alvo.log" 2>&1 &
    pids+=($!)
done
falhas=0
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || falhas=$((falhas + 1))
done
for alvo in compara versao importacao; do
    echo "== ${alvo}_fuzz"
    grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)|ERROR|SUMMARY' \
        "$saida/$alvo.log" || true
done
exit $((falhas > 0))
