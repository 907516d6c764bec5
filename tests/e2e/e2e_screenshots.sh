#!/usr/bin/env bash
# The software-centre listing's screenshots, taken from the real game at 1x: the setup panel with the
# title, a match with a point scored, and the statistics after it. They are kept among the
# artifacts, and the committed ones must have the size the game's window has now. With
# E2E_UPDATE_SCREENSHOTS=1 (the update-screenshots target) they replace the committed ones.
source "$(dirname "$0")/desktop.sh"

committed=$(cd "$(dirname "$0")/../.." && pwd)/packaging/screenshots
start_display
start_pulse
copy_game
put_config Korvane.cfg '5,4,0,1,0\r\n' # the defaults, with the sound effects off
start_game

note "the title: the setup panel with the ball over the banner"
wait_until 30 "the setup panel" panel_shows
first=$(shot panel-first)
wait_until 30 "the title ball to move" \
  '[[ $(screens_differ_by "$(shot title)" "$first" "$TITLE_AREA") -gt 0 ]]'

note "a match: the computer scores once, then the paddle is back in the middle and play goes on"
press Return
wait_until 30 "the court" court_shows
before=$(shot before-point)
centre=$(paddle_centre_x "$before")
step_aside "$centre"
wait_until 60 "a point on the score line" \
  '[[ $(screens_differ_by "$(shot scored)" "$before" "$SCORE_LINE") -gt 0 ]]'
hold Right
wait_until 30 "the paddle back in the middle" \
  "[[ \$(paddle_centre_x \"\$(shot paddle-back)\") -ge $((centre - 10)) ]]"
let_go Right
wait_until 30 "the court after the point" court_shows
back=$(shot back)
wait_until 30 "the ball in play" '[[ $(screens_differ_by "$(shot match)" "$back" "$COURT_VIEW") -gt 0 ]]'

note "the statistics after the match"
press F4
wait_until 30 "the setup panel after the match" panel_shows
wait_until 30 "the statistics in place of the hatched cover" \
  '[[ $(screens_differ_by "$(shot statistics)" "$first" "$STATISTICS_AREA") -gt 1000 ]]'
quit_game

for name in title match statistics; do
  keep "$WORK/$name.png"
  if [[ ${E2E_UPDATE_SCREENSHOTS:-0} == 1 ]]; then
    mkdir -p "$committed"
    /usr/bin/convert "$WORK/$name.png" -strip "$committed/$name.png"
  fi
  size=$(identify -format '%wx%h' "$WORK/$name.png")
  [[ $size == 640x* ]] || fail "the $name screenshot is $size, not 1x"
done

note "the listing names exactly the committed screenshots, with the window's size"
metainfo=$WORK/prefix/share/metainfo/$E2E_APP_ID.metainfo.xml
listed=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\)</image>.*|\3 \1x\2|p' "$metainfo")
[[ $(awk '{print $1}' <<<"$listed" | sort | xargs) == "match.png statistics.png title.png" ]] ||
  fail "the listing shows [$listed], not the three screenshots"
while read -r file declared; do
  [[ $(identify -format '%wx%h' "$committed/$file" 2>/dev/null) == "$size" ]] ||
    fail "packaging/screenshots/$file is missing or not $size: run the update-screenshots target"
  [[ $declared == "$size" ]] || fail "the listing gives $file as $declared, the window is $size"
done <<<"$listed"
