#!/usr/bin/env bash
# Sets up, builds and starts the game: only the game and its folder, none of the tools or tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh game
scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_GAME_ONLY=ON
cmake --build build -j "$(nproc)" --target korvane
exec build/game/korvane "$@"
