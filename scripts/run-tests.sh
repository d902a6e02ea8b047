#!/usr/bin/env bash
# Checks the formatting, then builds and runs every test twice: a debug build with AddressSanitizer
# and UBSan, and an optimised build without sanitizers (the code that ships, component pools on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
# Linking the sanitized test programs takes up to about 3 GB each: keep the parallel jobs within
# the machine's memory as well as its cores.
mem_gb=$(awk '/MemTotal/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(nproc)
if [ $((mem_gb / 3)) -lt "$jobs" ]; then jobs=$((mem_gb / 3)); fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
cmake --preset release-tests
cmake --build --preset release-tests -j "$jobs"
ctest --preset release-tests -j "$jobs"
