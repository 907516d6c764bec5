#!/bin/sh
# Records a match with korvane-sim and replays it: both traces must be the same, byte for byte.
set -eu
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$sim" --seed 2026 --hard --progressive 2 --score-limit 60 --record "$dir/match.kvreplay" --trace \
  > "$dir/played.jsonl"
"$sim" --replay "$dir/match.kvreplay" --trace > "$dir/replayed.jsonl"
cmp "$dir/played.jsonl" "$dir/replayed.jsonl"
test "$(wc -l < "$dir/played.jsonl")" -gt 100
