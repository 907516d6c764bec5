#!/usr/bin/env bash
# The CPU a waiting host spends under a flood of datagrams: a game hosts (offscreen, no sound) while
# korvane-net-flood sends it 10,000 datagrams a second for 10 s; the host's CPU time over those
# seconds is read from /proc before and after. Prints one line per kind of datagram.
#   bench/net/flood_host.sh GAME FLOOD [RATE] [SECONDS]
set -euo pipefail
game=$1 flood=$2 rate=${3:-10000} seconds=${4:-10}
work=$(mktemp -d)
host_pid=
trap '[[ -n $host_pid ]] && kill "$host_pid" 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy HOME=$work XDG_CONFIG_HOME=$work/.config
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for kind in other code garbage; do
  port=$((20000 + (RANDOM + $$) % 12000))
  "$game" --host "$port" --code 271828 >"$work/host.log" 2>&1 &
  host_pid=$!
  until ss -Huln "sport = :$port" | grep -q .; do sleep 0.1; done
  sleep 2  # the title settles
  before=$(cpu_ticks "$host_pid")
  idle_start=$(date +%s.%N)
  sleep "$seconds"
  idle=$(( $(cpu_ticks "$host_pid") - before ))
  before=$(cpu_ticks "$host_pid")
  started=$(date +%s.%N)
  "$flood" "127.0.0.1:$port" --rate "$rate" --seconds "$seconds" --kind "$kind" >"$work/flood.out"
  ended=$(date +%s.%N)
  busy=$(( $(cpu_ticks "$host_pid") - before ))
  awk -v k="$kind" -v i="$idle" -v b="$busy" -v t="$ticks" -v s="$seconds" -v a="$started" \
    -v e="$ended" -v f="$(cat "$work/flood.out")" \
    'BEGIN {printf "%s: waiting host %.1f%% of a core idle, %.1f%% under the flood (%s)\n",
            k, 100 * i / t / s, 100 * b / t / (e - a), f}'
  kill "$host_pid"
  wait "$host_pid" 2>/dev/null || true
  host_pid=
done
