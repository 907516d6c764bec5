# Shared steps of the end-to-end tests: a private display server and sound server, a fresh copy of
# the installed game with a home folder of its own, and the ways a person drives it (keys) and reads
# it (screen, files, sound).
# Sourced by each test script; every server it starts is stopped when the script exits.
# E2E_DISPLAY picks the desktop: x11 (Xvfb, the default) or wayland (a headless sway, wayland.sh).
set -euo pipefail

: "${E2E_PREFIX:?the prefix the game is installed in}"
: "${E2E_ARTIFACTS:?where screenshots and logs are kept}"
: "${E2E_CLOSE_WINDOW:?the close-box helper}"
: "${E2E_FIND_SOUND:?the sound finder}"
: "${E2E_GAMESDIR:?the folder of the game in the prefix}"
: "${E2E_DATADIR:?the data folder in the prefix}"

E2E_DISPLAY=${E2E_DISPLAY:-x11}
E2E_NAME=$(basename "$0" .sh)
[[ $E2E_DISPLAY == x11 ]] || E2E_NAME=$E2E_NAME-$E2E_DISPLAY
WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvane-$E2E_NAME.XXXXXX")
ARTIFACTS=$E2E_ARTIFACTS/$E2E_NAME
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
# The player's home: the installed game keeps Korvane.cfg and Game.cfg in CONFIG_DIR.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config
CONFIG_DIR=$XDG_CONFIG_HOME/Korvane
mkdir -p "$HOME"

XVFB_PID=
RECORDER_PID=
GAME_PID=
GAME_EXPECTED_TO_END=0
WID=
VIEW_TOP=0

note() { echo "-- $*"; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

game_alive() { [[ -n $GAME_PID ]] && kill -0 "$GAME_PID" 2>/dev/null; }

# Polls a condition (a command line, evaluated afresh each time) every 0.1 s until it holds; fails
# after `limit` seconds, or at once when the game has ended without being asked to.
wait_until() {
  local limit=$1 what=$2 condition=$3
  local deadline=$((SECONDS + limit))
  until eval "$condition"; do
    if [[ -n $GAME_PID && $GAME_EXPECTED_TO_END == 0 ]] && ! game_alive; then
      fail "the game ended while waiting for: $what"
    fi
    ((SECONDS < deadline)) || fail "waited ${limit}s in vain for: $what"
    sleep 0.1
  done
}

# Asks a process of this test to end, and ends it for good after five seconds.
stop_process() {
  local pid=$1
  [[ -n $pid ]] || return 0
  kill "$pid" 2>/dev/null || return 0
  local deadline=$((SECONDS + 5))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  local status=$?
  set +e
  stop_process "$GAME_PID"
  stop_recorder
  stop_pulse
  stop_display
  for log in game.out game.err pulse.log xvfb.log; do
    [[ -s $WORK/$log ]] && cp "$WORK/$log" "$ARTIFACTS/$log"
  done
  # A sanitizer build of the game reports memory errors and undefined behaviour on its error output.
  if ((status == 0)) && grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$WORK/game.err" 2>/dev/null; then
    echo "FAIL: the game reported a sanitizer error (see $ARTIFACTS/game.err)" >&2
    status=1
  fi
  findmnt -rn -o TARGET | grep -F "$WORK" | sort -r | xargs -r -n1 umount -l
  rm -rf "$WORK"
  ((status == 0)) && echo "$E2E_NAME: passed" || echo "$E2E_NAME: failed (logs in $ARTIFACTS)"
  exit "$status"
}
trap cleanup EXIT

# Should this script be killed outright (a test runner's timeout), a watchdog in a session of its
# own stops the sound server, which has left this script's process group, and removes the work folder.
watch_over_work() {
  setsid bash -c '
    while kill -0 "$1" 2>/dev/null; do sleep 1; done
    [[ -f $2/run/pulse/pid ]] && kill "$(cat "$2/run/pulse/pid")" 2>/dev/null
    findmnt -rn -o TARGET | grep -F "$2" | sort -r | xargs -r -n1 umount -l
    rm -rf "$2"' watchdog "$$" "$WORK" </dev/null >/dev/null 2>&1 &
}
watch_over_work

# --- the desktop -----------------------------------------------------------------------------

start_display() { start_x; }
stop_display() { stop_process "$XVFB_PID"; }

# An X server on a free display, without key auto-repeat, so a held key stays down until let go.
start_x() {
  local numberFile=$WORK/display
  Xvfb -displayfd 9 -r -nolisten tcp -noreset -screen 0 1024x768x24 9>"$numberFile" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  wait_until 30 "the X server" '[[ $(wc -l <"$numberFile" 2>/dev/null) -ge 1 ]]'
  export DISPLAY=":$(head -n1 "$numberFile")"
}

# A sound server of this test's own, in a private runtime folder, playing into a null sink.
start_pulse() {
  export XDG_RUNTIME_DIR=$WORK/run
  export PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse PULSE_STATE_PATH=$WORK/pulse-state
  unset PULSE_SERVER PULSE_SINK PULSE_SOURCE SDL_AUDIODRIVER
  mkdir -p "$PULSE_STATE_PATH"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  pulseaudio --daemonize=yes -n --exit-idle-time=-1 --disable-shm=yes --system=no --use-pid-file=yes \
    --log-target="file:$WORK/pulse.log" \
    -L "module-null-sink sink_name=e2e_out rate=44100 channels=2" \
    -L module-native-protocol-unix -L module-always-sink </dev/null >/dev/null 2>&1
  wait_until 30 "the sound server" 'pactl info >/dev/null 2>&1'
  pactl set-default-sink e2e_out
}

stop_pulse() {
  local pidFile=${PULSE_RUNTIME_PATH:-/nonexistent}/pid
  [[ -f $pidFile ]] || return 0
  stop_process "$(cat "$pidFile")"
}

file_size() { stat -c %s "$1" 2>/dev/null || echo 0; }

# Records what the sink plays. Started before the game, so that the sink is busy when the game's
# streams open (an idle null sink can hold a new stream back for up to two seconds).
start_recorder() {
  RECORDING=$1
  parecord --device=e2e_out.monitor --file-format=wav --format=s16le --rate=44100 --channels=2 \
    --latency-msec=50 "$RECORDING" &
  RECORDER_PID=$!
  wait_until 30 "the recorder to receive sound" '[[ $(file_size "$RECORDING") -gt 8192 ]]'
}

stop_recorder() {
  [[ -n $RECORDER_PID ]] || return 0
  kill -INT "$RECORDER_PID" 2>/dev/null || true
  wait "$RECORDER_PID" 2>/dev/null || true
  RECORDER_PID=
}

# The recording's length so far in seconds (44100 frames of 4 bytes a second after the header).
recording_seconds() { awk -v size="$(file_size "$RECORDING")" 'BEGIN {printf "%.2f\n", (size - 44) / 176400}'; }

# Waits (at most `limit` seconds, 60 unless given) until the recording runs `seconds` past the
# moment `from` (a value of recording_seconds).
wait_recorded() {
  local from=$1 seconds=$2 limit=${3:-60}
  wait_until "$limit" "$seconds s more of sound" \
    "awk -v now=\"\$(recording_seconds)\" -v from=$from -v s=$seconds 'BEGIN {exit !(now >= from + s)}'"
}

# How well, and when, a recording holds the first `seconds` of a wave file: "<0..1> <seconds>".
find_sound() {
  local recording=$1 wave=$2 seconds=$3 rate=8000
  sox "$recording" -t f32 -c 1 -r $rate "$WORK/.recording.f32"
  sox "$wave" -t f32 -c 1 -r $rate "$WORK/.sound.f32"
  "$E2E_FIND_SOUND" "$WORK/.recording.f32" "$WORK/.sound.f32" "$(awk -v s="$seconds" -v r=$rate 'BEGIN {print int(s * r)}')" |
    awk -v r=$rate '{printf "%s %.2f\n", $1, $2 / r}'
}

# RMS amplitude (0..1) of a recording, or of `duration` seconds of it from `start`.
rms_of() {
  local file=$1 start=${2:-0} duration=${3:-}
  sox "$file" -n trim "$start" ${duration:+"$duration"} stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'
}

# --- the game --------------------------------------------------------------------------------

# A fresh copy of the installed game: GAME_COMMAND starts it, GAME_DIR holds its data.
copy_game() {
  mkdir -p "$WORK/prefix"
  cp -a "$E2E_PREFIX/." "$WORK/prefix/"
  GAME_COMMAND=$WORK/prefix/$E2E_GAMESDIR/korvane
  GAME_DIR=$WORK/prefix/$E2E_DATADIR
}

# Writes one of the game's own files (Korvane.cfg, Game.cfg) as an earlier run would have: the
# bytes of the printf format `content`.
put_config() {
  local name=$1 content=$2
  mkdir -p "$CONFIG_DIR"
  printf "$content" >"$CONFIG_DIR/$name"
}

# Starts the game through its command, as from a desktop's menu or a terminal, and waits for its
# window.
start_game() {
  launch_game "$@"
  wait_for_window
}

launch_game() {
  GAME_EXPECTED_TO_END=0
  (cd "$WORK" && exec "$GAME_COMMAND" "$@") >>"$WORK/game.out" 2>>"$WORK/game.err" &
  GAME_PID=$!
}

wait_for_window() {
  wait_until 30 "the game's window" window_shown
  local height
  height=$(xdotool getwindowgeometry "$WID" | awk '/Geometry/ {split($2, s, "x"); print s[2]}')
  VIEW_TOP=$((height - 500))
  ((VIEW_TOP >= 0)) || fail "the window is shorter than its 640 x 500 client area"
}

window_shown() {
  WID=$(xdotool search --onlyvisible --name '^Korvane 1\.1$' 2>/dev/null | head -n1 || true)
  [[ -n $WID ]]
}

# Waits for the game to end by itself; its exit status is in GAME_STATUS.
wait_game_end() {
  GAME_EXPECTED_TO_END=1
  wait_until "${1:-30}" "the game to end" '! game_alive'
  GAME_STATUS=0
  wait "$GAME_PID" || GAME_STATUS=$?
  GAME_PID=
}

focus() { xdotool windowfocus --sync "$WID"; }

# Presses keys one after another on the focused window: "Return", "F1", "alt+o", ...
press() {
  focus
  local key
  for key in "$@"; do xdotool key --delay 0 "$key"; done
}

# Presses one key wherever the keyboard is now (an open menu, say).
tap() { xdotool key "$1"; }

hold() { focus && xdotool keydown "$1"; }
let_go() { xdotool keyup "$1"; }

# The game's popup menus on screen, one "WIDTHxHEIGHT+X+Y" a line.
popup_menus() {
  local window
  for window in $(xdotool search --onlyvisible --class '^korvane$' 2>/dev/null || true); do
    [[ $window == "$WID" ]] && continue
    xdotool getwindowgeometry "$window" |
      awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]} /Geometry/ {print $2 "+" x "+" y}'
  done | sort
}

popup_count_is() { [[ $(popup_menus | grep -c . || true) -eq $1 ]]; }

# Opens a menu and, optionally, a submenu with their access keys, waiting for each to show.
open_menu() {
  press "alt+$1"
  wait_until 10 "menu $1 to open" 'popup_count_is 1'
  if [[ -n ${2:-} ]]; then
    tap "$2"
    wait_until 10 "submenu $2 to open" 'popup_count_is 2'
  fi
}

# Chooses the item with access key `key` in the Options menu, or in its submenu `submenu`, and
# waits for the menus to close.
choose() {
  local key=$1 submenu=${2:-}
  open_menu o "$submenu"
  tap "$key"
  wait_until 10 "the menus to close" 'popup_count_is 0'
}

# Game > Quit: the program ends, and ends well.
quit_game() {
  press alt+g
  wait_until 10 "the Game menu" 'popup_count_is 1'
  tap q
  wait_game_end 30
  ((GAME_STATUS == 0)) || fail "the game ended with status $GAME_STATUS"
}

# Holds Left until the paddle is well away from `start_x` (its centre at the serve), so that the
# computer's next shot scores.
step_aside() {
  local start_x=$1
  hold Left
  wait_until 30 "the paddle to move aside" "[[ \$(paddle_centre_x \"\$(shot paddle-aside)\") -lt $((start_x - 150)) ]]"
  let_go Left
}

# Closes the open menus with Escape, one level a press, waiting for each to go.
close_menus() {
  local open
  open=$(popup_menus | grep -c . || true)
  while ((open > 0)); do
    tap Escape
    open=$((open - 1))
    wait_until 10 "a menu to close" "popup_count_is $open"
  done
}

# Fails unless the file holds exactly the bytes of the printf format `content`, saying `what` went
# wrong ("<file> changed" unless given) and what the file holds.
file_holds() {
  local file=$1 content=$2 what=${3:-"$(basename "$1") changed"}
  [[ $(od -An -c "$file") == "$(printf "$content" | od -An -c)" ]] ||
    fail "$what: [$(od -An -c "$file")]"
}

# Asks the window to close, as its close box does.
close_window() { "$E2E_CLOSE_WINDOW" "$WID"; }

# Message boxes, found by their title: shown yet, a picture of one, a key pressed in one.
box_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
box_shot() { import -window "$(xdotool search --onlyvisible --name "^$1\$" | head -n1)" "$2"; }
answer_box() { xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^$1\$" | head -n1)" key "$2"; }

# --- reading the screen ----------------------------------------------------------------------

# A screenshot of the window (menu bar, court view or panel, status bar) as a PNG file.
shot() {
  local name=$1
  import -window "$WID" "$WORK/$name.png"
  echo "$WORK/$name.png"
}

# A screenshot of the whole screen, menus included.
screen_shot() { import -window root "$1"; }

# Keeps a screenshot among the artifacts.
keep() { cp "$1" "$ARTIFACTS/$(basename "$1")"; }

# A screenshot of the whole screen, menus included, cut to the open popup menus side by side.
menus_shot() {
  local name=$1 whole=$WORK/$1-screen.png parts=()
  screen_shot "$whole"
  local geometry i=0
  while read -r geometry; do
    /usr/bin/convert "$whole" -crop "$geometry" +repage "$WORK/$name-$i.png"
    parts+=("$WORK/$name-$i.png")
    i=$((i + 1))
  done < <(popup_menus)
  ((${#parts[@]} > 0)) || fail "no menu is open for $name"
  /usr/bin/convert "${parts[@]}" +append "$WORK/$name.png"
  echo "$WORK/$name.png"
}

# Cuts a region WIDTHxHEIGHT+X+Y of the 640 x 500 client area (under the menu bar) out of a screenshot.
view_crop() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$2"
  /usr/bin/convert "$1" -crop "${w}x${h}+${x}+$((y + VIEW_TOP))" +repage -type TrueColor "$3"
}

# How many pixels of the same region differ between two screenshots.
screens_differ_by() {
  view_crop "$1" "$3" "$WORK/.a.png"
  view_crop "$2" "$3" "$WORK/.b.png"
  compare -metric AE "$WORK/.a.png" "$WORK/.b.png" null: 2>&1 | awk '{print int($1)}' || true
}

# How many pixels of a screenshot's region differ from a picture (or from the region
# WIDTHxHEIGHT+X+Y of the picture, in its own pixels).
differs_from_picture_by() {
  view_crop "$1" "$2" "$WORK/.a.png"
  if [[ -n ${4:-} ]]; then
    /usr/bin/convert "$3" -crop "$4" +repage -type TrueColor "$WORK/.b.png"
  else
    /usr/bin/convert "$3" -type TrueColor "$WORK/.b.png"
  fi
  compare -metric AE "$WORK/.a.png" "$WORK/.b.png" null: 2>&1 | awk '{print int($1)}' || true
}

COURT_VIEW=640x480+0+0
TITLE_AREA=620x148+10+18
STATISTICS_AREA=608x104+16+360
PAUSE_BANNER=320x64+160+208
SCORE_LINE=152x20+352+480
LOOP_LINE=136x20+504+480
MUSIC_WARNING=624x17+8+0
SCORE_LIMIT_LABEL=32x17+280+200
PLAY_BUTTON=608x25+16+312

# True when the court view shows the court picture (with a match drawn over part of it).
court_shows() {
  local differing
  differing=$(differs_from_picture_by "$(shot court-probe)" "$COURT_VIEW" "$GAME_DIR/Court.gif")
  ((differing < 640 * 480 / 3))
}

# True when the setup panel covers the court view.
panel_shows() { ! court_shows; }

pause_banner_shows() {
  local differing
  differing=$(differs_from_picture_by "$(shot pause-probe)" "$PAUSE_BANNER" "$GAME_DIR/Paused.gif")
  ((differing < 320 * 64 / 100))
}

pause_banner_gone() { ! pause_banner_shows; }

# The bounding box WIDTHxHEIGHT+X+Y, in court pixels, of the player's paddle: its pure green
# outline (the lamp and meter in the lower left corner are masked out).
paddle_box() {
  /usr/bin/convert "$1" -crop "640x480+0+$VIEW_TOP" +repage -fill black -draw 'rectangle 0,430 80,479' \
    -fill black +opaque '#00ff00' -format '%@' info:
}

paddle_centre_x() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$(paddle_box "$1")"
  echo $((x + w / 2))
}

# The width of the paddle's outline: 130 at the serve, 66 at its narrowest, 162 at its widest.
paddle_width() {
  local box
  box=$(paddle_box "$1")
  echo "${box%%x*}"
}

# Under Wayland the same functions drive a headless sway instead.
if [[ $E2E_DISPLAY == wayland ]]; then
  source "$(dirname "${BASH_SOURCE[0]}")/wayland.sh"
fi
