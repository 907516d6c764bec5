#!/usr/bin/env bash
# Broken things in the game's data folder never crash it: a "Music" entry that is a file, songs that do
# not load, wave files that are not audio and missing pictures each leave a running, playable game.
source "$(dirname "$0")/desktop.sh"

start_display
start_pulse

fresh_game() {
  rm -rf "$WORK/prefix" "$CONFIG_DIR"
  copy_game
}

# Starts the game with a recorder running and presses the keys given, if any; RMS becomes the RMS
# amplitude of what it plays in the `seconds` after its window shows.
start_and_listen() {
  local file=$1 seconds=$2 key
  shift 2
  start_recorder "$file"
  start_game
  local from
  from=$(recording_seconds)
  for key in "$@"; do
    press "$key"
  done
  wait_recorded "$from" "$seconds"
  stop_recorder
  cp "$file" "$ARTIFACTS/"
  RMS=$(rms_of "$file" "$from" "$seconds")
}

silent() { awk -v r="$1" 'BEGIN {exit !(r < 0.001)}'; }

# A match starts and stops, then Quit ends the program normally.
play_and_quit() {
  local panel
  panel=$(shot "$1-panel")
  press Return
  wait_until 30 "the match to start" '[[ $(screens_differ_by "$(shot probe)" "$panel" "$PLAY_BUTTON") -gt 0 ]]'
  keep "$(shot "$1-match")"
  press F1
  press F1
  press F4
  wait_until 30 "the panel after the match" '[[ $(screens_differ_by "$(shot probe)" "$panel" "$PLAY_BUTTON") -eq 0 ]]'
  quit_game
}

note "a file named Music in place of the music folder: no music, and the game plays"
fresh_game
rm -r "$GAME_DIR/Music"
echo "not a folder" >"$GAME_DIR/Music"
put_config Korvane.cfg '5,4,0,1,0\r\n'
start_and_listen "$WORK/music-file.wav" 3
silent "$RMS" || fail "sound from a game without songs (RMS $RMS)"
play_and_quit music-file

note "songs that do not load (not a module, cut short, a pipe): silence, and the game plays"
fresh_game
first_song=$(find "$GAME_DIR/Music" -name '*.xm' | head -n1)
head -c 100 "$first_song" >"$WORK/cut.xm"
rm -f "$GAME_DIR"/Music/*
head -c 3000 /dev/urandom >"$GAME_DIR/Music/Noise.xm"
cp "$WORK/cut.xm" "$GAME_DIR/Music/Cut.xm"
mkfifo "$GAME_DIR/Music/Pipe.xm"
put_config Korvane.cfg '5,4,0,1,0\r\n'
# Each Random song picks one of the broken songs again.
start_and_listen "$WORK/broken-songs.wav" 3 alt+r alt+r alt+r alt+r alt+r alt+r
silent "$RMS" || fail "sound from songs that do not load (RMS $RMS)"
play_and_quit broken-songs

note "wave files that are not audio: those effects are silent, and the game plays"
fresh_game
echo "this is not a wave file" >"$GAME_DIR/Ballhit1.wav"
head -c 30 "$E2E_PREFIX/$E2E_DATADIR/Score2.wav" >"$GAME_DIR/Score2.wav"
put_config Korvane.cfg '5,0,1,1,0\r\n'
start_and_listen "$WORK/bad-waves-title.wav" 3
silent "$RMS" || fail "the title ball's broken bounce sound was heard (RMS $RMS)"
play_and_quit bad-waves

note "missing pictures: a box names them, then a match is played and the program ends normally"
fresh_game
rm "$GAME_DIR"/{Court.gif,Title.jpg,Paused.gif,Ball32.gif,Ball20.gif,Ball13.gif,Korvane.ico}
launch_game
wait_until 30 "the box naming the missing pictures" 'box_shown "Missing pictures"'
box_shot "Missing pictures" "$ARTIFACTS/missing-pictures-box.png"
answer_box "Missing pictures" Return
wait_for_window
wait_until 30 "a picture of the window" '[[ -s $(shot missing-pictures-panel) ]]'
keep "$WORK/missing-pictures-panel.png"
play_and_quit missing-pictures
