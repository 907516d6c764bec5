#!/bin/sh
# Records matches with korvane-sim and replays them: both traces must be the same, byte for byte.
# One match against the computer, one versus a second scripted person, one against a tour opponent
# with a limit of its own, played by the scripted player who follows the ball.
set -eu
sim=$1
data=$(dirname "$0")/data
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
record_then_replay() {
  "$sim" "$@" --record "$dir/match.kvreplay" --trace > "$dir/played.jsonl"
  "$sim" --replay "$dir/match.kvreplay" --trace > "$dir/replayed.jsonl"
  cmp "$dir/played.jsonl" "$dir/replayed.jsonl"
  test "$(wc -l < "$dir/played.jsonl")" -gt 100
}
record_then_replay --seed 2026 --hard --progressive 2 --score-limit 60
record_then_replay --seed 2026 --versus --keys "$data/whole_match.keys" \
  --keys2 "$data/whole_match.keys" --progressive 1 --loops 3000
grep -q '"keys2"' "$dir/played.jsonl"
record_then_replay --seed 2026 --opponent Sable --far-limit 30 --follow club --score-limit 50
grep -q '"opponent":"Sable","farScoreLimit":30' "$dir/played.jsonl"
