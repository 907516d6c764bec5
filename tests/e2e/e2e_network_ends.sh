#!/usr/bin/env bash
# Two real games end a network match together, whatever happens, and each is gone soon after Quit
# (about half a second here; the check allows two, for a sanitizer build on a busy machine, and
# still catches a game that waits for the other, as one did for 4 to 5 s, or for good). A guest suspended for 8 s (SIGSTOP, then SIGCONT) comes back to the match the host ended
# for its silence and is told where; then the host pauses (F1) and the guest stops (F4). Each time
# both keep replays that korvane-sim --replay plays to the same end, and history lines of the same
# frames with the reason. The games run under Xvfb (keys need a window) with SDL's dummy sound.
source "$(dirname "$0")/desktop.sh"
: "${E2E_SIM:?the simulator}"

copy_game
start_display
export SDL_AUDIODRIVER=dummy
CODE=271828

# A port for the host, away from the ports the system hands out by itself (32768 and up).
free_port() { echo $((20000 + (RANDOM + $$) % 12000)); }

# A field of a history line: number_of LINE NAME.
number_of() { sed -n "s/.*\"$2\":\([0-9-]*\).*/\1/p" <<<"$1"; }

# The visible window of a game process, or nothing.
window_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Korvane' 2>/dev/null | head -n1 || true; }

# start_pair NAME: a host and a guest, each with a home of its own, in a loop game of 3000 frames
# whose players sway from corner to corner; HOST_PID and GUEST_PID once both windows show.
start_pair() {
  local name=$1 port
  port=$(free_port)
  HOST_HOME=$WORK/$name-host GUEST_HOME=$WORK/$name-guest
  mkdir -p "$HOST_HOME" "$GUEST_HOME"
  HOME=$HOST_HOME XDG_CONFIG_HOME=$HOST_HOME/.config "$GAME_COMMAND" --test-loop-game 3000 \
    --test-sway 300 --host "$port" --code "$CODE" >"$WORK/$name-host.log" 2>&1 &
  HOST_PID=$!
  wait_until 30 "the host's window" "[[ -n \$(window_of $HOST_PID) ]]"
  wait_until 30 "the host to listen on port $port" "ss -Huln 'sport = :$port' | grep -q ."
  HOME=$GUEST_HOME XDG_CONFIG_HOME=$GUEST_HOME/.config "$GAME_COMMAND" --test-sway 470 \
    --join "127.0.0.1:$port" --code "$CODE" >"$WORK/$name-guest.log" 2>&1 &
  GUEST_PID=$!
  wait_until 30 "the guest's window" "[[ -n \$(window_of $GUEST_PID) ]]"
  sleep 3  # the match runs
}

key_to() {
  local window
  window=$(window_of "$1")
  [[ -n $window ]] || fail "no window for process $1"
  xdotool windowfocus --sync "$window"
  xdotool key --delay 0 "$2"
}

# Closes the box a game shows at the end of its match, as a person would, if it shows one.
close_box() {
  local box
  box=$(xdotool search --all --onlyvisible --pid "$1" --name '^Network match$' 2>/dev/null | head -n1 || true)
  [[ -n $box ]] || return 0
  xdotool windowfocus --sync "$box"
  xdotool key --delay 0 Return
}

# Waits for the box a game shows at the end of its match (the history line may come first), then
# closes it.
close_awaited_box() {
  wait_until 10 "the game's box about the match's end" \
    "[[ -n \$(xdotool search --all --onlyvisible --pid $1 --name '^Network match\$' 2>/dev/null) ]]"
  close_box "$1"
}

# Both games' history lines hold the same frames, and their replays play to the same end.
same_match() {
  local name=$1 host_history=$HOST_HOME/.local/state/korvane/history.jsonl
  local guest_history=$GUEST_HOME/.local/state/korvane/history.jsonl
  wait_until 60 "both games' history lines ($name)" "[[ -s $host_history && -s $guest_history ]]"
  cp "$host_history" "$ARTIFACTS/$name-host-history.jsonl"
  cp "$guest_history" "$ARTIFACTS/$name-guest-history.jsonl"
  HOST_LINE=$(head -n1 "$host_history")
  GUEST_LINE=$(head -n1 "$guest_history")
  [[ $(number_of "$HOST_LINE" frames) == $(number_of "$GUEST_LINE" frames) ]] ||
    fail "$name: the games kept other frames: $HOST_LINE / $GUEST_LINE"
  (($(number_of "$HOST_LINE" frames) < 3000)) || fail "$name: the match did not end early: $HOST_LINE"
  local side ends=()
  for side in host guest; do
    local home=$HOST_HOME replay
    [[ $side == guest ]] && home=$GUEST_HOME
    wait_until 10 "the $side's replay" "compgen -G '$home/.local/share/korvane/replays/*.kvreplay' >/dev/null"
    replay=$(compgen -G "$home/.local/share/korvane/replays/*.kvreplay" | head -n1)
    cp "$replay" "$ARTIFACTS/$name-$side.kvreplay"
    "$E2E_SIM" --replay "$replay" >"$WORK/$name-$side.sim" 2>&1 ||
      fail "$name: korvane-sim --replay refused the $side's replay: $(cat "$WORK/$name-$side.sim")"
    ends+=("$(grep '^scores' "$WORK/$name-$side.sim" | sed 's/, time spent.*//')")  # each its own time
  done
  [[ ${ends[0]} == "${ends[1]}" ]] || fail "$name: the replays end differently: ${ends[0]} / ${ends[1]}"
  note "$name: ${ends[0]}"
}

# quit NAME PID: the end of the session (as Quit) reaches the game, which is gone soon after.
quit() {
  local started=$EPOCHREALTIME
  kill -TERM "$2"
  local deadline=$((SECONDS + 5))
  while kill -0 "$2" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.02; done
  kill -0 "$2" 2>/dev/null && fail "$1 still runs 5 s after Quit"
  local took
  took=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN {printf "%d", (b - a) * 1000}')
  note "$1 gone $took ms after Quit"
  ((took <= 2000)) || fail "$1 took $took ms to go after Quit"
  wait "$2" 2>/dev/null || true
}

note "a guest suspended for 8 s"
start_pair suspended
kill -STOP "$GUEST_PID"
sleep 8
kill -CONT "$GUEST_PID"
same_match suspended
grep -q '"ending":"Player 2 has not answered for 5 seconds' <<<"$HOST_LINE" ||
  fail "the host's line does not say why: $HOST_LINE"
grep -q '"ending":"This game did not answer Player 2' <<<"$GUEST_LINE" ||
  fail "the guest's line does not say why: $GUEST_LINE"
# Each shows its box; closed as a person would, then Quit.
for pid in "$HOST_PID" "$GUEST_PID"; do close_awaited_box "$pid"; done
quit "the suspended game's host" "$HOST_PID"
quit "the suspended guest" "$GUEST_PID"

note "the host pauses, the guest stops"
start_pair paused
key_to "$HOST_PID" F1
sleep 1
key_to "$GUEST_PID" F4
same_match paused
grep -q '"ending":"Player 2 stopped the match."' <<<"$HOST_LINE" ||
  fail "the host's line does not say why: $HOST_LINE"
quit "the guest that stopped" "$GUEST_PID"
close_box "$HOST_PID"
quit "the paused host" "$HOST_PID"
