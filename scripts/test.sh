#!/usr/bin/env bash
# Configures, builds and tests every test preset of CMakePresets.json, each
# through the workflow preset of the same name, all side by side. Each
# preset's output goes to build/logs/PRESET.log; a summary gives every
# preset's result and the tail of each failing log. Exits non-zero when any
# preset fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

mapfile -t presets < <(ctest --list-presets | sed -n 's/^ *"\([^"]*\)".*/\1/p')
if [ ${#presets[@]} -eq 0 ]; then
    echo "test: no test presets found" >&2
    exit 1
fi
registros=build/logs
mkdir -p "$registros"

# Each preset times itself: waited for in order, the later ones would all
# show the slowest one's time.
declare -A processos
for preset in "${presets[@]}"; do
    echo "== $preset: started, log in $registros/$preset.log"
    (
        inicio=$SECONDS
        status=0
        cmake --workflow --preset "$preset" >"$registros/$preset.log" 2>&1 </dev/null || status=$?
        echo $((SECONDS - inicio)) >"$registros/$preset.segundos"
        exit $status
    ) &
    processos[$preset]=$!
done

falhas=()
declare -A resultado
for preset in "${presets[@]}"; do
    if wait "${processos[$preset]}"; then
        resultado[$preset]="passed"
    else
        resultado[$preset]="FAILED"
        falhas+=("$preset")
    fi
    resultado[$preset]+=" in $(cat "$registros/$preset.segundos") s"
done

for preset in "${falhas[@]}"; do
    echo
    echo "== $preset: the end of $registros/$preset.log"
    tail -n 40 "$registros/$preset.log"
done
echo
echo "== summary"
aprovados=0
reprovados=0
for preset in "${presets[@]}"; do
    # ctest's own closing line, where the preset got that far.
    linha=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' \
        "$registros/$preset.log" | tail -n 1 || true)
    printf '%-12s %s%s\n' "$preset" "${resultado[$preset]}" "${linha:+; $linha}"
    if [[ $linha =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        reprovados=$((reprovados + BASH_REMATCH[1]))
        aprovados=$((aprovados + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
done
echo "tests: $aprovados passed, $reprovados failed"
if [ ${#falhas[@]} -gt 0 ]; then
    echo "== failed: ${falhas[*]}"
    exit 1
fi
echo "== all test presets passed: ${presets[*]}"
