#!/usr/bin/env bash
# Configures, builds and tests every test preset of CMakePresets.json, each
# through the workflow preset of the same name. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

mapfile -t presets < <(ctest --list-presets | sed -n 's/^ *"\([^"]*\)".*/\1/p')
if [ ${#presets[@]} -eq 0 ]; then
    echo "test: no test presets found" >&2
    exit 1
fi
for preset in "${presets[@]}"; do
    echo "== $preset"
    cmake --workflow --preset "$preset"
done
echo "== all test presets passed: ${presets[*]}"
