#!/usr/bin/env bash
# Fails when a tracked C++ source is not formatted as .clang-format says, or includes a header
# of a subsystem above its own.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
python3 scripts/check_includes.py
