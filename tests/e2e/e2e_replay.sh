#!/usr/bin/env bash
# Every match is kept: a match played and stopped leaves a replay and a history line; korvane-sim
# replays the file to the recorded end; korvane --replay plays it in the window to the same
# statistics; a damaged file is refused with a message, by both.
source "$(dirname "$0")/desktop.sh"

start_display
start_pulse
copy_game
replays=$HOME/.local/share/korvane/replays
history=$HOME/.local/state/korvane/history.jsonl

note "a match played and stopped after a point leaves its replay and a line in the history"
start_game
wait_until 30 "the setup panel" panel_shows
press Return
wait_until 30 "the court" court_shows
before=$(shot serve)
step_aside "$(paddle_centre_x "$before")"
wait_until 60 "a point on the score line" \
  '[[ $(screens_differ_by "$(shot scoring)" "$before" "$SCORE_LINE") -gt 0 ]]'
press F4
wait_until 30 "the statistics" panel_shows
played=$(shot played-statistics)
keep "$played"
wait_until 30 "the replay on the disk" 'compgen -G "$replays/*.kvreplay" >/dev/null'
replay=$(compgen -G "$replays/*.kvreplay" | head -n1)
cp "$replay" "$ARTIFACTS/"
wait_until 30 "the history line" '[[ -s $history ]]'
cp "$history" "$ARTIFACTS/"
[[ $(wc -l <"$history") -eq 1 ]] || fail "the history holds $(wc -l <"$history") lines, not 1"
grep -q '"end":"stopped"' "$history" || fail "the history line does not say the match was stopped"
grep -q '"computerScore":[1-9]' "$history" || fail "the history line misses the computer's point"
grep -qF "\"replay\":\"$(basename "$replay")\"" "$history" || fail "the history line names another replay"
quit_game

note "korvane-sim replays the file to the recorded end"
"$E2E_SIM" --replay "$replay" >"$WORK/sim.out" 2>&1 || fail "korvane-sim --replay: $(cat "$WORK/sim.out")"
grep -q '^scores P' "$WORK/sim.out" || fail "korvane-sim printed no statistics: $(cat "$WORK/sim.out")"

note "korvane --replay plays it in the window, ending with the recorded statistics"
start_game --replay "$replay"
wait_until 30 "the replay on the court" court_shows
# The panel comes back with the recorded statistics, pixel for pixel (a point's flash, which hides
# the court for a moment, is no end).
wait_until 90 "the recorded statistics after the replay" \
  '[[ $(screens_differ_by "$(shot watched-statistics)" "$played" "$STATISTICS_AREA") -eq 0 ]]'
keep "$WORK/watched-statistics.png"
[[ $(wc -l <"$history") -eq 1 ]] || fail "watching a replay added a line to the history"
quit_game

note "a damaged replay is refused: korvane-sim exits 2, the window explains it in a box"
# Cut in the middle: a replay that keeps its generator as a seed is a few hundred bytes.
head -c $(($(wc -c <"$replay") / 2)) "$replay" >"$WORK/cut.kvreplay"
status=0
"$E2E_SIM" --replay "$WORK/cut.kvreplay" >"$WORK/cut.out" 2>&1 || status=$?
((status == 2)) || fail "korvane-sim exited $status on a cut replay"
grep -q 'cut.kvreplay' "$WORK/cut.out" || fail "korvane-sim did not name the file: $(cat "$WORK/cut.out")"
launch_game --replay "$WORK/cut.kvreplay"
wait_until 30 "the box about the replay" 'box_shown Replay'
box_shot Replay "$ARTIFACTS/bad-replay-box.png"
answer_box Replay Return
wait_for_window
wait_until 30 "the setup panel" panel_shows
quit_game
