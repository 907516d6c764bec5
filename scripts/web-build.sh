#!/usr/bin/env bash
# Builds the site with Debian's emscripten in a build folder of its own, after installing the npm
# packages of package-lock.json when they changed.
#   scripts/web-build.sh <build folder> [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
# npm ci only when the lock file differs from the one installed (it empties node_modules first).
if ! cmp -s package-lock.json node_modules/.korvane-installed-lock; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.korvane-installed-lock
fi
toolchain=$(NODE_PATH=/usr/share/nodejs em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
scripts/configure.sh "$dir" -DKORVANE_WEB=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" "$@"
cmake --build "$dir" -j "$(nproc)"
