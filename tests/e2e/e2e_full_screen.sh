#!/usr/bin/env bash
# F11 fills the 1920 x 1080 screen with the court at 2x, each pixel a sharp 2 x 2 square, centred
# on black; F11 again gives back the window exactly as it was. The choice is kept for the next run.
source "$(dirname "$0")/desktop.sh"

start_display
start_pulse
copy_game
start_game
wait_until 30 "the setup panel" panel_shows
windowed_geometry=$WINDOW_GEOMETRY
menu_height=$VIEW_TOP

note "a match paused, so that the bare court stands still under the pause banner"
press Return
wait_until 30 "the court" court_shows
press F1
wait_until 30 "the pause banner" pause_banner_shows
top_at_1x=$(differs_from_picture_by "$(shot paused-1x)" 640x200+0+0 "$GAME_DIR/Court.gif" 640x200+0+0)
((top_at_1x == 0)) || fail "the paused view at 1x is not the bare court ($top_at_1x pixels differ)"

note "F11: the court fills the screen at 2x"
press F11
# The stage (the 640 x 500 court and status bar, doubled) is centred under the menu bar.
stage_x=$(((1920 - 1280) / 2))
stage_y=$((menu_height + (1080 - menu_height - 1000) / 2))
/usr/bin/convert "$GAME_DIR/Court.gif" -crop 640x200+0+0 +repage -filter point -resize 200% \
  -type TrueColor "$WORK/court-top-2x.png"
court_at_2x() {
  screen_shot "$WORK/full-screen.png"
  /usr/bin/convert "$WORK/full-screen.png" -crop "1280x400+$stage_x+$stage_y" +repage -type TrueColor \
    "$WORK/full-screen-top.png"
  [[ $(compare -metric AE "$WORK/full-screen-top.png" "$WORK/court-top-2x.png" null: 2>&1 |
    awk '{print int($1)}') -eq 0 ]]
}
wait_until 30 "the bare court at 2x, pixel for pixel" court_at_2x
keep "$WORK/full-screen.png"
black=$(/usr/bin/convert "$WORK/full-screen.png" -crop "$stage_x"x400+0+"$stage_y" +repage -format '%[fx:maxima.intensity]' info:)
[[ $black == 0 ]] || fail "the screen beside the court is not black (brightest $black)"

note "F11 again: the window as it was"
press F11
wait_until 30 "the window's own size again" '[[ $(view_geometry "Korvane 1.1") == "$windowed_geometry" ]]'
window_shown
top_again=$(differs_from_picture_by "$(shot paused-again)" 640x200+0+0 "$GAME_DIR/Court.gif" 640x200+0+0)
((top_again == 0)) || fail "back in the window the court is not at 1x ($top_again pixels differ)"
press F4
wait_until 30 "the setup panel" panel_shows
quit_game
grep -qx 'fullScreen=false' "$CONFIG_DIR/view.conf" || fail "the view's choices were not kept: $(cat "$CONFIG_DIR/view.conf")"
