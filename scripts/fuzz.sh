#!/usr/bin/env bash
# Runs the fuzz targets for longer than the test run does, side by side:
#   scripts/fuzz.sh [SECONDS]     (3600 each when not given)
# The fuzz preset's own tests, with QZP_FUZZ_SEGUNDOS in their environment
# for this run and a time limit to match; the test run's own seconds are
# fewer (fuzz/CMakeLists.txt). The targets start from the seed corpus in
# fuzz/corpus and from what earlier runs found
# (build/fuzz/fuzz/achados/TARGET, where new inputs go); an input that fails
# lands in build/fuzz/fuzz/artefatos and replays with
#   build/fuzz/bin/TARGET_fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

segundos=${1:-3600}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
status=0
# Beside the seconds, the start-up and the final merge.
QZP_FUZZ_SEGUNDOS=$segundos ctest --preset fuzz --timeout $((segundos + 120)) || status=$?
# What each target did, from ctest's log of the run.
grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)|^[0-9]+/[0-9]+ Testing: |ERROR|SUMMARY' \
    build/fuzz/Testing/Temporary/LastTest.log || true
exit $status
