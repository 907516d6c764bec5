#!/usr/bin/env bash
# Sets up, builds and starts the game: only the game and its folder, none of the tools or tests.
# It has a build folder of its own, build-play, which the test command never touches.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh game
scripts/configure.sh build-play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_GAME_ONLY=ON
cmake --build build-play -j "$(nproc)" --target korvane
exec build-play/game/korvane "$@"
