#!/usr/bin/env bash
# The time from Quit to the window closing, and to the game being gone, in each case a network match
# can be in: the other game playing, paused, gone, or both quitting at once with the path down.
# Two games on a private X server (Xvfb) with SDL's dummy sound; Quit is the end of the session
# (SIGTERM), which takes the same path as the menu's Quit. Prints one line per case.
#   bench/net/quit_times.sh GAME RELAY
set -euo pipefail
game=$1 relay=$2
work=$(mktemp -d)
pids=()
xvfb_pid=
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
display=:$((100 + (RANDOM + $$) % 800))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy
sleep 1

now_ms() { date +%s%3N; }
window_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Korvane' 2>/dev/null | head -n1 || true; }
listening() { ss -Huln "sport = :$1" | grep -q .; }

# start NAME PORT [host arguments]: a host and a guest in a long loop game; GUEST_TARGET is where
# the guest joins (the host, or a relay).
start() {
  local name=$1 port=$2
  shift 2
  mkdir -p "$work/$name-host" "$work/$name-guest"
  HOME=$work/$name-host XDG_CONFIG_HOME=$work/$name-host/.config "$game" --test-loop-game 9999 \
    --test-sway 300 --host "$port" --code 271828 >/dev/null 2>&1 &
  HOST=$!
  pids+=("$HOST")
  until listening "$port"; do sleep 0.05; done
  HOME=$work/$name-guest XDG_CONFIG_HOME=$work/$name-guest/.config "$game" --test-sway 470 \
    --join "${GUEST_TARGET:-127.0.0.1:$port}" --code 271828 >/dev/null 2>&1 &
  GUEST=$!
  pids+=("$GUEST")
  until [[ -n $(window_of "$HOST") && -n $(window_of "$GUEST") ]]; do sleep 0.05; done
  sleep 3
}

key_to() {
  xdotool windowfocus --sync "$(window_of "$1")"
  xdotool key --delay 0 "$2"
}

# quit CASE PID...: SIGTERM to each; prints when each window closed and each game was gone.
quit() {
  local case=$1
  shift
  local started pid
  started=$(now_ms)
  kill -TERM "$@"
  declare -A closed=() gone=()
  for _ in $(seq 1000); do
    for pid in "$@"; do
      [[ -z ${closed[$pid]:-} && -z $(window_of "$pid") ]] && closed[$pid]=$(($(now_ms) - started))
      [[ -z ${gone[$pid]:-} ]] && ! kill -0 "$pid" 2>/dev/null && gone[$pid]=$(($(now_ms) - started))
    done
    [[ ${#gone[@]} == $# ]] && break
    sleep 0.01
  done
  local line=""
  for pid in "$@"; do
    line="$line window closed ${closed[$pid]:-?} ms, gone ${gone[$pid]:-(still running after 10 s)} ms;"
  done
  echo "$case:$line"
}

port() { echo $((20000 + (RANDOM + $$) % 12000)); }

start playing "$(port)"
quit "other playing" "$GUEST"

start paused "$(port)"
key_to "$HOST" F1
sleep 1
quit "other paused" "$GUEST"

start stopped-paused "$(port)"
key_to "$HOST" F1
sleep 1
key_to "$GUEST" F4
sleep 1
quit "other paused, after Stop" "$GUEST"

start gone "$(port)"
kill -KILL "$HOST"
quit "other gone" "$GUEST"

host_port=$(port)
relay_port=$(port)
"$relay" --listen "$relay_port" --to "127.0.0.1:$host_port" >/dev/null 2>&1 &
relay=$!
pids+=("$relay")
GUEST_TARGET=127.0.0.1:$relay_port start path-down "$host_port"
kill -STOP "$relay"
quit "both at once, path down" "$HOST" "$GUEST"
