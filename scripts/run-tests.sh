#!/usr/bin/env bash
# Checks the formatting, then builds and runs every test twice: a debug build with AddressSanitizer
# and UBSan, and an optimised build without sanitizers (the code that ships, component pools on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
cmake --preset release-tests
cmake --build --preset release-tests -j "$(nproc)"
ctest --preset release-tests -j "$(nproc)"
