#!/usr/bin/env bash
# A person starts Korvane, plays a match with the keyboard, pauses, stops it and reads the statistics,
# hearing the music throughout (with the sound effects switched off, so that only music is heard).
source "$(dirname "$0")/desktop.sh"

start_display
start_pulse
copy_game
start_recorder "$WORK/play.wav"
start_game

note "the setup panel shows, with the title ball moving over the banner"
wait_until 30 "the setup panel" panel_shows
first=$(shot panel-first)
wait_until 30 "the title ball to move" \
  '[[ $(screens_differ_by "$(shot panel-later)" "$first" "$TITLE_AREA") -gt 0 ]]'
cp "$WORK/panel-later.png" "$WORK/panel.png"
keep "$WORK/panel.png"

note "Options > Sounds switches the effects off"
choose s
music_from=$(recording_seconds)

note "Enter starts a match and the court shows"
press Return
wait_until 30 "the court" court_shows
keep "$(shot match)"
if [[ $E2E_DISPLAY == wayland ]]; then
  ! grep -qE 'swrast_dri|libLLVM|libEGL_mesa' "/proc/$GAME_PID/maps" ||
    fail "the game loaded an OpenGL driver, though the compositor draws the window frames"
fi

note "held arrow keys move the paddle"
start_x_centre=$(paddle_centre_x "$(shot paddle-start)")
hold Left
wait_until 30 "the paddle to move left" \
  '[[ $(paddle_centre_x "$(shot paddle-left)") -lt $((start_x_centre - 40)) ]]'
let_go Left
left_x_centre=$(paddle_centre_x "$WORK/paddle-left.png")
hold Right
wait_until 30 "the paddle to move right" \
  '[[ $(paddle_centre_x "$(shot paddle-right)") -gt $((left_x_centre + 80)) ]]'
let_go Right
keep "$WORK/paddle-left.png"
keep "$WORK/paddle-right.png"

# Under Wayland the keyboard can be taken away from the game and given back (under the X11 test
# server, with no window manager, the game cannot see it go).
if [[ $E2E_DISPLAY == wayland ]]; then
  note "a key let go while the game has lost the keyboard does not stay down"
  hold s
  wait_until 30 "the paddle to narrow" '[[ $(paddle_width "$(shot paddle-narrow)") -lt 100 ]]'
  look_away
  let_go s
  focus
  # Were S still down, S and X would cancel out and the paddle would never reach its widest, also
  # after a point has set it back to its serve size.
  hold x
  wait_until 30 "the paddle to widen fully" '[[ $(paddle_width "$(shot paddle-wide)") -gt 150 ]]'
  let_go x
fi

note "F1 shows the pause banner over the bare court; F1 again resumes"
press F1
wait_until 30 "the pause banner" pause_banner_shows
paused=$(shot paused)
keep "$paused"
top_differs=$(differs_from_picture_by "$paused" 640x200+0+0 "$GAME_DIR/Court.gif" 640x200+0+0)
((top_differs == 0)) || fail "the paused view is not the bare court ($top_differs pixels differ above the banner)"
press F1
wait_until 30 "the pause banner to go" pause_banner_gone
wait_until 30 "play to go on after the pause" \
  '[[ $(screens_differ_by "$(shot resumed)" "$paused" "$COURT_VIEW") -gt 0 ]]'

note "F4 ends the match and the statistics show"
press F4
wait_until 30 "the setup panel after the match" panel_shows
wait_until 30 "the statistics in place of the hatched cover" \
  '[[ $(screens_differ_by "$(shot statistics)" "$first" "$STATISTICS_AREA") -gt 1000 ]]'
keep "$WORK/statistics.png"

note "the music was heard"
seconds=$(recording_seconds)
stop_recorder
music_rms=$(rms_of "$WORK/play.wav" "$music_from")
note "recorded ${seconds}s, RMS amplitude $music_rms from ${music_from}s on"
awk -v r="$music_rms" 'BEGIN {exit !(r > 0.005)}' || fail "the recording is silent (RMS $music_rms)"
