#!/usr/bin/env bash
# Closing the window ends a running match and then the program, which writes its options first;
# between matches it ends the program at once. The end of the desktop session (SIGTERM, SIGHUP,
# SIGINT) goes the same way.
source "$(dirname "$0")/desktop.sh"

start_display
start_pulse
copy_game

note "the close box during a match"
start_game
wait_until 30 "the setup panel" panel_shows
press Return
wait_until 30 "the court" court_shows
close_window
wait_game_end 30
((GAME_STATUS == 0)) || fail "the game ended with status $GAME_STATUS"
file_holds "$CONFIG_DIR/Korvane.cfg" '5,4,1,1,0\r\n' "the options were not written at the end"

note "the close box between matches"
rm "$CONFIG_DIR/Korvane.cfg"
start_game
wait_until 30 "the setup panel" panel_shows
close_window
wait_game_end 30
((GAME_STATUS == 0)) || fail "the game ended with status $GAME_STATUS"
file_holds "$CONFIG_DIR/Korvane.cfg" '5,4,1,1,0\r\n' "the options were not written at the end"

note "the end of the desktop session during a match: SIGTERM closes the game as Quit does"
rm "$CONFIG_DIR/Korvane.cfg"
start_game
wait_until 30 "the setup panel" panel_shows
choose 9 p
press Return
wait_until 30 "the court" court_shows
kill -TERM "$GAME_PID"
wait_game_end 30
((GAME_STATUS == 0)) || fail "after SIGTERM the game ended with status $GAME_STATUS"
file_holds "$CONFIG_DIR/Korvane.cfg" '9,4,1,1,0\r\n' "after SIGTERM the options chosen were not written"
for signal in HUP INT; do
  start_game
  wait_until 30 "the setup panel" panel_shows
  kill -"$signal" "$GAME_PID"
  wait_game_end 30
  ((GAME_STATUS == 0)) || fail "after SIG$signal the game ended with status $GAME_STATUS"
done
