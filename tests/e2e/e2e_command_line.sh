#!/usr/bin/env bash
# The command line: a mix rate starts the music at that rate, anything else that is not a number
# gives the start-up error box and a game without music; --help and --version answer and exit.
source "$(dirname "$0")/desktop.sh"

copy_game
note "--version and --help answer on standard output and exit, with no display"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$GAME_COMMAND" --version)
[[ $version == "Korvane $E2E_VERSION" ]] || fail "--version printed [$version]"
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY "$GAME_COMMAND" --help)
[[ $usage == "Usage: korvane [MIXRATE]"* ]] || fail "--help printed [$usage]"

start_display
start_pulse
put_config Korvane.cfg '5,4,0,1,0\r\n' # effects off: what is heard is the music

note "a mix rate of 22050 on the command line: the music plays"
start_recorder "$WORK/rate.wav"
start_game 22050
wait_until 30 "the setup panel" panel_shows
music_panel=$(shot music-panel)
from=$(recording_seconds)
wait_recorded "$from" 3
stop_recorder
rms=$(rms_of "$WORK/rate.wav" "$from" 3)
awk -v r="$rms" 'BEGIN {exit !(r > 0.005)}' || fail "no music at 22050 Hz (RMS $rms)"
close_window
wait_game_end 30

note "a command line that is not a number: the error box, then a game without music"
start_recorder "$WORK/bad-line.wav"
launch_game not-a-rate
wait_until 30 "the error box" 'box_shown Error'
box_shot Error "$ARTIFACTS/error-box.png"
answer_box Error Return
wait_for_window
wait_until 30 "the setup panel" panel_shows
keep "$(shot no-music-panel)"
[[ $(screens_differ_by "$WORK/no-music-panel.png" "$music_panel" "$MUSIC_WARNING") -gt 500 ]] ||
  fail "no warning about the music above the title"
from=$(recording_seconds)
wait_recorded "$from" 3
stop_recorder
rms=$(rms_of "$WORK/bad-line.wav" "$from" 3)
awk -v r="$rms" 'BEGIN {exit !(r < 0.001)}' || fail "music after the error box (RMS $rms)"
close_window
wait_game_end 30
((GAME_STATUS == 0)) || fail "the game ended with status $GAME_STATUS"

note "no sound server and no sound card: a line on the terminal at most, and the music warning"
stop_pulse
linesBefore=$(wc -l <"$WORK/game.err")
start_game
wait_until 30 "the setup panel" panel_shows
keep "$(shot no-sound-panel)"
[[ $(screens_differ_by "$WORK/no-sound-panel.png" "$music_panel" "$MUSIC_WARNING") -gt 500 ]] ||
  fail "no warning about the music above the title"
close_window
wait_game_end 30
((GAME_STATUS == 0)) || fail "the game ended with status $GAME_STATUS"
said=$(tail -n +"$((linesBefore + 1))" "$WORK/game.err")
(($(grep -c . <<<"$said") <= 2)) || fail "without sound the game wrote more than two lines: $said"
