#!/usr/bin/env bash
# A match steered with the mouse. A mouse resting over the court as the match starts steers
# nothing; once it moves, the paddle follows it; an arrow key takes the paddle back at once, and the
# mouse takes over again when it moves. The buttons and the wheel play too, and the replay keeps all
# of it as keys: korvane-sim plays it to its recorded end.
source "$(dirname "$0")/desktop.sh"

# Moves the mouse to a court pixel of the window's court view.
mouse_to() { xdotool mousemove --window "$WID" "$1" $(($2 + VIEW_TOP)); }

# True when the paddle's centre is within 6 pixels of (x, y) on the court.
paddle_near() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$(paddle_box "$(shot paddle-probe)")"
  (((x + w / 2 - $1) ** 2 <= 36 && (y + h / 2 - $2) ** 2 <= 36))
}

# Waits until the game has played a frame that saw what was done before the call: the pass that
# draws the second frame from now handled the events already sent.
two_frames_later() {
  local frame
  for frame in 1 2; do
    local before
    before=$(shot "frame-$frame")
    wait_until 30 "a frame of play" "[[ \$(screens_differ_by \"\$(shot frame-probe)\" \"$before\" \"\$COURT_VIEW\") -gt 0 ]]"
  done
}

start_display
start_pulse
copy_game
# The longest score game, loaded from saved settings, so that the match outlasts the test.
put_config Game.cfg '#TRUE#,600,4000,0\r\n'
replays=$HOME/.local/share/korvane/replays
start_game
wait_until 30 "the setup panel" panel_shows
panel=$(shot panel)
press alt+l
wait_until 30 "the loaded score limit" \
  '[[ $(screens_differ_by "$(shot loaded)" "$panel" "$SCORE_LIMIT_LABEL") -gt 0 ]]'

note "a mouse resting over the court as the match starts steers nothing"
mouse_to 100 240
press Return
wait_until 30 "the court" court_shows
two_frames_later
rested=$(shot rested)
keep "$rested"
[[ $(paddle_centre_x "$rested") -eq 320 ]] ||
  fail "the resting mouse moved the paddle (its centre is at $(paddle_centre_x "$rested"), not 320)"

note "the mouse moves: the paddle follows it"
mouse_to 520 130
wait_until 30 "the paddle under the mouse at the upper right" 'paddle_near 520 130'
cp "$WORK/paddle-probe.png" "$WORK/followed-upper-right.png"
keep "$WORK/followed-upper-right.png"

note "an arrow key takes the paddle back at once"
hold Left
wait_until 30 "the paddle to go left on the key" '[[ $(paddle_centre_x "$(shot keys-left)") -lt 400 ]]'
let_go Left

note "the mouse moves again and takes over"
mouse_to 200 400
wait_until 30 "the paddle under the mouse at the lower left" 'paddle_near 200 400'
cp "$WORK/paddle-probe.png" "$WORK/followed-lower-left.png"
keep "$WORK/followed-lower-left.png"

note "the left button charges a smash, the right one boosts, the wheel narrows and widens"
xdotool mousedown 1
two_frames_later
xdotool mouseup 1 mousedown 3
two_frames_later
xdotool mouseup 3 click 4
two_frames_later
xdotool click 5
two_frames_later

press F4
wait_until 30 "the statistics" panel_shows
wait_until 30 "the replay on the disk" 'compgen -G "$replays/*.kvreplay" >/dev/null'
replay=$(compgen -G "$replays/*.kvreplay" | head -n1)
cp "$replay" "$ARTIFACTS/"
quit_game

note "the replay holds the mouse's steering as keys and plays to its recorded end"
# The letters of each run of keys, in order: L R U D arrows, B boost, N narrow, W widen, S smash.
runs=$(grep '^keys ' "$replay" | tr ' ' '\n' | grep -v '^keys$' | sed 's/^[0-9]*//')
first_arrows=$(grep -m1 '[LRUD]' <<<"$runs" || true)
[[ $first_arrows == *R*U* && $first_arrows != *L* ]] ||
  fail "the first arrows held were '$first_arrows', not right and up towards the moved mouse"
for key in S B N W; do
  grep -q "$key" <<<"$runs" || fail "no frame of the replay holds $key"
done
"$E2E_SIM" --replay "$replay" >"$WORK/sim.out" 2>&1 || fail "korvane-sim --replay: $(cat "$WORK/sim.out")"
