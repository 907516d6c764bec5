#!/usr/bin/env bash
# The tour in the window: the Tour menu starts at the first opponent and its card shows the art
# generator's picture; Enter plays the level, the opponent's paddle in its own colours; the player
# stands aside, loses the last life and the tour ends with a box. The history keeps the level with
# where it left the tour, and korvane-sim plays the level's replay to the same end.
source "$(dirname "$0")/desktop.sh"

start_display
start_pulse
copy_game
replays=$HOME/.local/share/korvane/replays
history=$HOME/.local/state/korvane/history.jsonl
CARD_PICTURE=400x240+120+16
FAR_WALL=256x192+192+144

note "the Tour menu starts at the first opponent: its card shows, with the generator's picture"
start_game
wait_until 30 "the setup panel" panel_shows
open_menu t
keep "$(menus_shot tour-menu)"
tap 1
wait_until 10 "the menus to close" 'popup_count_is 0'
wait_until 10 "the first opponent's card" \
  '[[ $(differs_from_picture_by "$(shot card)" "$CARD_PICTURE" "$GAME_DIR/Tour1.png") -eq 0 ]]'
keep "$WORK/card.png"

note "Enter plays the level against the opponent in its own colours"
press Return
wait_until 30 "the court" court_shows
level=$(shot level)
keep "$level"
# The first opponent's pen, grey (200, 200, 190), outlines its paddle on the far wall.
paddle=$(view_crop "$level" "$FAR_WALL" "$WORK/far.png" &&
  /usr/bin/convert "$WORK/far.png" -fill black +opaque '#c8c8be' -format '%@' info:)
[[ $paddle =~ ^[1-9][0-9]*x[1-9] ]] || fail "no paddle in the first opponent's grey on the far wall ($paddle)"

note "standing aside, the player loses the last life: the tour ends with a box"
hold Left
wait_until 120 "the box at the tour's end" 'box_shown Tour'
let_go Left
box_shot Tour "$ARTIFACTS/tour-end-box.png"
answer_box Tour Return
wait_for_window
wait_until 30 "the setup panel" panel_shows
wait_until 30 "the history line" '[[ -s $history ]]'
cp "$history" "$ARTIFACTS/"
grep -q '"opponent":"Pebble","tour":{"level":1,"livesLeft":0' "$history" ||
  fail "the history line does not keep the level's place in the tour: $(cat "$history")"
grep -q '"end":"lost"' "$history" || fail "the level is not kept as lost"
wait_until 30 "the replay on the disk" 'compgen -G "$replays/*.kvreplay" >/dev/null'
replay=$(compgen -G "$replays/*.kvreplay" | head -n1)
cp "$replay" "$ARTIFACTS/"
grep -q '^opponent Pebble 50$' "$replay" || fail "the replay does not name the opponent"
quit_game

note "korvane-sim plays the level's replay to the same end"
"$E2E_SIM" --replay "$replay" >"$WORK/sim.out" 2>&1 || fail "korvane-sim --replay: $(cat "$WORK/sim.out")"
grep -q '^scores P[0-9]* C50, winner Pebble' "$WORK/sim.out" ||
  fail "korvane-sim ended the level otherwise: $(cat "$WORK/sim.out")"
