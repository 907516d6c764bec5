#!/usr/bin/env bash
# Access keys typed quickly on the setup panel act before the match starts: "Load settings" (Alt+L)
# followed at once by Enter plays the loaded score game, and nothing of the panel changes the match.
source "$(dirname "$0")/desktop.sh"

start_display
start_pulse
copy_game
put_config Game.cfg '#TRUE#,600,4000,0\r\n'
start_game
wait_until 30 "the setup panel" panel_shows
panel=$(shot panel)

press alt+l Return
wait_until 30 "the court" court_shows
start_x_centre=$(paddle_centre_x "$(shot paddle-start)")
step_aside "$start_x_centre"
wait_until 60 "a point on the score line" \
  '[[ $(screens_differ_by "$(shot scoring)" "$panel" "$SCORE_LINE") -gt 0 ]]'
keep "$WORK/scoring.png"
loop_line=$(screens_differ_by "$WORK/scoring.png" "$panel" "$LOOP_LINE")
((loop_line == 0)) || fail "the score game shows a loop count: the settings were loaded into the running match"
press F4
wait_until 30 "the setup panel after the match" panel_shows
# The panel may show a pass before its labels are drawn again on a slow (sanitizer) build.
wait_until 10 "the loaded score limit on the panel" \
  '[[ $(screens_differ_by "$(shot after)" "$panel" "$SCORE_LIMIT_LABEL") -gt 0 ]]'
