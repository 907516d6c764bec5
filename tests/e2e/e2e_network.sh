#!/usr/bin/env bash
# Two real games play a network match to its end: over the loopback address, then through
# korvane-relay (every datagram 50 ms late, 5% lost). Both games run without a display
# (offscreen, SDL's dummy sound); the test-only --test-sway makes each player sway from corner to
# corner, so that keys change and points are scored. Both end with the same match from their own
# sides, and replays that korvane-sim accepts and plays to the same end.
source "$(dirname "$0")/desktop.sh"
: "${E2E_RELAY:?the relay}"

copy_game
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# A port for the host, away from the ports the system hands out by itself (32768 and up).
free_port() { echo $((20000 + (RANDOM + $$) % 12000)); }

# The port the relay printed it listens on, once it has.
relay_port() {
  local port
  for _ in $(seq 100); do
    port=$(sed -n 's/.* on port \([0-9]*\)$/\1/p' "$1" 2>/dev/null) || true  # not made yet
    [[ -n $port ]] && { echo "$port"; return; }
    sleep 0.1
  done
  fail "the relay never said its port: $(cat "$1")"
}

# A field of a history line: number_of LINE NAME.
number_of() { sed -n "s/.*\"$2\":\([0-9-]*\).*/\1/p" <<<"$1"; }

# play NAME DELAY LOSS: a loop game of 600 frames, the host on a free port, the guest joining it
# directly (DELAY empty) or through the relay.
play() {
  local name=$1 delay=$2 loss=$3
  local host_home=$WORK/$name-host guest_home=$WORK/$name-guest
  mkdir -p "$host_home" "$guest_home"
  local port target pids=()
  port=$(free_port)
  HOME=$host_home XDG_CONFIG_HOME=$host_home/.config timeout 150 "$GAME_COMMAND" \
    --test-loop-game 600 --test-sway 300 --host "$port" --code 271828 >"$WORK/$name-host.log" 2>&1 &
  pids+=($!)
  # A guest that asks before the host listens hears at once that the port is closed.
  wait_until 30 "the host to listen on port $port" "ss -Huln 'sport = :$port' | grep -q ."
  target=127.0.0.1:$port
  if [[ -n $delay ]]; then
    timeout 150 "$E2E_RELAY" --listen 0 --to "127.0.0.1:$port" --delay "$delay" --loss "$loss" \
      --seed 7 >"$WORK/$name-relay.out" 2>&1 &
    pids+=($!)
    target=127.0.0.1:$(relay_port "$WORK/$name-relay.out")
  fi
  HOME=$guest_home XDG_CONFIG_HOME=$guest_home/.config timeout 150 "$GAME_COMMAND" \
    --test-sway 470 --join "$target" --code 271828 >"$WORK/$name-guest.log" 2>&1 &
  pids+=($!)
  local host_history=$host_home/.local/state/korvane/history.jsonl
  local guest_history=$guest_home/.local/state/korvane/history.jsonl
  wait_until 120 "both games' history lines ($name)" "[[ -s $host_history && -s $guest_history ]]"
  # Ended for good if they linger: a sanitizer's leak check at exit can hang on a crash of its own.
  local pid
  for pid in "${pids[@]}"; do stop_process "$pid"; done
  cp "$host_history" "$ARTIFACTS/$name-host-history.jsonl"
  cp "$guest_history" "$ARTIFACTS/$name-guest-history.jsonl"

  local host_line guest_line
  host_line=$(head -n1 "$host_history")
  guest_line=$(head -n1 "$guest_history")
  grep -q '"versus":"host"' <<<"$host_line" || fail "$name: the host's line is no host's: $host_line"
  grep -q '"versus":"guest"' <<<"$guest_line" || fail "$name: the guest's line is no guest's: $guest_line"
  [[ $(number_of "$host_line" frames) == 600 ]] || fail "$name: the host's match did not run its 600 frames: $host_line"
  [[ $(number_of "$guest_line" frames) == 600 ]] || fail "$name: the guest's match did not run its 600 frames: $guest_line"
  # Each line reads from its own side: the host's own score is the guest's other one.
  [[ $(number_of "$host_line" playerScore) == $(number_of "$guest_line" computerScore) &&
     $(number_of "$host_line" computerScore) == $(number_of "$guest_line" playerScore) ]] ||
    fail "$name: the two games ended with other scores: $host_line / $guest_line"
  (($(number_of "$host_line" playerScore) + $(number_of "$host_line" computerScore) > 0)) ||
    fail "$name: no point was scored: $host_line"

  local replays=() side
  for side in host guest; do
    local replay
    replay=$(compgen -G "$WORK/$name-$side/.local/share/korvane/replays/*.kvreplay" | head -n1)
    [[ -n $replay ]] || fail "$name: the $side kept no replay"
    cp "$replay" "$ARTIFACTS/$name-$side.kvreplay"
    "$E2E_SIM" --replay "$replay" >"$WORK/$name-$side.sim" 2>&1 ||
      fail "$name: korvane-sim --replay refused the $side's replay: $(cat "$WORK/$name-$side.sim")"
    replays+=("$replay")
  done
  # The replays hold the same match in the court's terms: the same end (each with its own time).
  local host_end guest_end
  host_end=$(grep '^scores' "$WORK/$name-host.sim" | sed 's/, time spent.*//')
  guest_end=$(grep '^scores' "$WORK/$name-guest.sim" | sed 's/, time spent.*//')
  [[ $host_end == "$guest_end" ]] || fail "$name: the replays end differently: $host_end / $guest_end"
  note "$name: $(grep '^scores' "$WORK/$name-host.sim")"
}

note "over the loopback address"
play direct "" 0
note "through the relay: 50 ms late, 5% lost"
play relay 50 5
