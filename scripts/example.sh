#!/usr/bin/env bash
# Builds QZPravelo01.dll and runs the example host under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset win32 >/dev/null
# The Wine server the example starts persists until it is stopped.
trap 'build/win32/wine.sh --encerra' EXIT
cmake --build --preset win32 --target exemplo_roda
echo "The DLL: build/win32/bin/QZPravelo01.dll"
