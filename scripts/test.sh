#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite twice: a normal build and a sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON

# Every reader of outside input, fuzzed for a bounded time each; a crash or sanitizer report fails.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DKORVANE_WERROR=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target korvane_fuzzers
ctest --test-dir build-fuzz --output-on-failure -L fuzz
