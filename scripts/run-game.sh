#!/usr/bin/env bash
# Builds the release configuration and runs the game headless; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/release/kidsgame --assets assets "$@"
