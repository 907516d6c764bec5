#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite twice: a normal build and a sanitizer build. Its
# build folders (build-test, build-asan, build-fuzz) are its own; warnings are errors in the first two,
# and in no other build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  scripts/configure.sh "$dir" -DKORVANE_GAME_ONLY=OFF -DKORVANE_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}
run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON

# Every reader of outside input, fuzzed for a bounded time each; a crash or sanitizer report fails.
scripts/configure.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DKORVANE_WERROR=OFF -DKORVANE_GAME_ONLY=OFF
cmake --build build-fuzz -j "$jobs" --target korvane_fuzzers
ctest --test-dir build-fuzz --output-on-failure -L fuzz

# The page: built with emscripten in a folder of its own and played in Chromium, headless.
scripts/web-build.sh build-web-test -DKORVANE_WERROR=ON
ctest --test-dir build-web-test --output-on-failure -j "$jobs"
