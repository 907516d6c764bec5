#!/usr/bin/env bash
# Configures a build folder quietly; when configuring fails, shows what CMake said.
#   scripts/configure.sh <build folder> [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
mkdir -p "$dir"
if ! cmake -S . -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1; then
  cat "$dir/configure.log" >&2
  echo "Configuring $dir failed (the log above is also in $dir/configure.log)." >&2
  exit 1
fi
