#!/usr/bin/env bash
# Writes the reference pictures of the shipped scenes (tests/apps/scene_pictures/) anew from the
# debug build, after a deliberate change to what a scene shows. Commit the pictures it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug > /dev/null
cmake --build --preset debug --target apps_tests
GAME_WRITE_REFERENCES=1 ./build/debug/apps_tests --gtest_filter='EveryOne/ShippedScenes.MatchTheirReferencePictures/*' > /dev/null
echo "wrote $(ls tests/apps/scene_pictures | wc -l) pictures into tests/apps/scene_pictures/"
