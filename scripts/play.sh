#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [[ -x build/game/korvane ]]; then
  exec build/game/korvane "$@"
fi
echo "The window is not built yet; playing one match in the headless simulator instead."
exec build/tools/sim/korvane-sim "$@"
