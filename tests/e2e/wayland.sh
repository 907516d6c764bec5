# The desktop of the end-to-end tests as a native Wayland session: a headless sway (no XWayland, no
# DISPLAY, so only a native Wayland client can show a window), keys from wtype, pictures from grim,
# windows from sway's tree. Sourced by desktop.sh when E2E_DISPLAY=wayland; it replaces the X11
# versions of the functions below and keeps their names and meaning.
#
# Popup menus are not in sway's tree: they are read from the game's own protocol log
# (WAYLAND_DEBUG=client on its error output), which names every popup, its parent and its place.

SWAY_PID=
KEYBOARD_PID=
HELD_KEY_PID=
SWAY_DIR=
SPLITTER_PID=
GAME_LOG_FROM=0

# A headless sway of this test's own, run as nobody (sway refuses root); windows float at the size
# they ask for, as under the X11 test server without a window manager. Its folder must be
# reachable by nobody, so it lives beside the work folder; the clients (game, wtype, grim, swaymsg)
# run as root and reach it by the absolute socket path.
start_display() {
  SWAY_DIR=$(mktemp -d "${TMPDIR:-/tmp}/korvane-sway.XXXXXX")
  chmod 755 "$SWAY_DIR"
  mkdir -m 700 "$SWAY_DIR/run"
  chown nobody:nogroup "$SWAY_DIR/run"
  cat >"$SWAY_DIR/sway.conf" <<'EOF'
xwayland disable
default_border none
default_floating_border none
output HEADLESS-1 resolution 1920x1080 scale 1 bg #000000 solid_color
for_window [title=".*"] floating enable
EOF
  chmod 644 "$SWAY_DIR/sway.conf"
  setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin \
    HOME="$SWAY_DIR/run" XDG_RUNTIME_DIR="$SWAY_DIR/run" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    sway -c "$SWAY_DIR/sway.conf" >"$WORK/sway.log" 2>&1 &
  SWAY_PID=$!
  wait_until 30 "sway's sockets" \
    '[[ -S $SWAY_DIR/run/wayland-1 ]] && compgen -G "$SWAY_DIR/run/sway-ipc.*.sock" >/dev/null'
  ! grep -q 'Error(s) loading config' "$WORK/sway.log" || fail "sway did not take its configuration"
  unset DISPLAY
  export WAYLAND_DISPLAY=$SWAY_DIR/run/wayland-1 XDG_SESSION_TYPE=wayland
  SWAYSOCK=$(compgen -G "$SWAY_DIR/run/sway-ipc.*.sock" | head -n1)
  export SWAYSOCK
  # The clients' own runtime folder (start_pulse makes another one for the sound server).
  mkdir -m 700 -p "$WORK/wayland-run"
  export XDG_RUNTIME_DIR=$WORK/wayland-run
  # The seat has no keyboard until a virtual one exists, and a client that arrives before it never
  # hears its first key: one wtype keeps a keyboard for the whole run, reading from a pipe held open.
  mkfifo "$WORK/keyboard"
  wtype - <"$WORK/keyboard" &
  KEYBOARD_PID=$!
  exec 3>"$WORK/keyboard"
  wait_until 30 "sway's keyboard" 'swaymsg -t get_inputs -r | jq -e "any(.[]; .type == \"keyboard\")" >/dev/null'
}

stop_display() {
  wait_for_splitter
  [[ -n $HELD_KEY_PID ]] && stop_process "$HELD_KEY_PID"
  exec 3>&- 2>/dev/null || true
  stop_process "$KEYBOARD_PID"
  stop_process "$SWAY_PID"
  local log
  for log in sway.log game.wayland.log; do
    [[ -s $WORK/$log ]] && cp "$WORK/$log" "$ARTIFACTS/$log"
  done
  [[ -n $SWAY_DIR ]] && rm -rf "$SWAY_DIR"
  return 0
}

# The game writes its Wayland protocol log to its error output. A splitter keeps game.err as under
# X11 and puts the log in game.wayland.log, where popup_menus reads this run's part.
# E2E_PROTOCOL_LOG=0 leaves the log out (for measuring the game's own cost).
launch_game() {
  GAME_EXPECTED_TO_END=0
  GAME_LOG_FROM=$(file_size "$WORK/game.wayland.log")
  rm -f "$WORK/game.stderr"
  mkfifo "$WORK/game.stderr"
  awk -v protocol="$WORK/game.wayland.log" '
    /^\[ *[0-9]+\.[0-9]+\] / {print >>protocol; fflush(protocol); next}
    {print; fflush()}' <"$WORK/game.stderr" >>"$WORK/game.err" &
  SPLITTER_PID=$!
  local log=client
  [[ ${E2E_PROTOCOL_LOG:-1} == 1 ]] || log=
  (cd "$WORK" && WAYLAND_DEBUG=$log exec "$GAME_COMMAND" "$@") >>"$WORK/game.out" 2>"$WORK/game.stderr" &
  GAME_PID=$!
}

# Whatever the game wrote last is in game.err once the splitter has ended with it.
wait_for_splitter() {
  [[ -n $SPLITTER_PID ]] && wait "$SPLITTER_PID" 2>/dev/null
  SPLITTER_PID=
  return 0
}

eval "x11_$(declare -f wait_game_end)"
wait_game_end() {
  x11_wait_game_end "$@"
  wait_for_splitter
}

# The views of this game process in sway's tree as "x y width height name" lines: the place and
# size of each view's client area on the output.
game_views() {
  swaymsg -t get_tree -r 2>/dev/null | jq -r --argjson pid "${GAME_PID:-0}" '
    .. | objects | select(.pid? == $pid and .visible? == true)
    | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height) \(.name)"'
}

# The client area of the view named `name` as grim's "x,y wxh", or nothing.
view_geometry() {
  game_views | awk -v name="$1" '{n = $5; for (i = 6; i <= NF; i++) n = n " " $i} n == name {print $1 "," $2 " " $3 "x" $4; exit}'
}

window_shown() {
  WINDOW_GEOMETRY=$(view_geometry 'Korvane 1.1')
  WID=$GAME_PID
  [[ -n $WINDOW_GEOMETRY ]]
}

wait_for_window() {
  wait_until 30 "the game's window" window_shown
  local height=${WINDOW_GEOMETRY##*x}
  VIEW_TOP=$((height - 500))
  ((VIEW_TOP >= 0)) || fail "the window is shorter than its 640 x 500 client area"
}

focus() { swaymsg "[pid=$GAME_PID title=\"^Korvane 1\\.1$\"] focus" >/dev/null; }

# wtype's arguments for a key in xdotool's spelling: "Return", "F1", "q", "alt+o".
wtype_keys() {
  local key=$1 modifiers=()
  while [[ $key == *+* ]]; do
    modifiers+=("${key%%+*}")
    key=${key#*+}
  done
  local modifier
  for modifier in "${modifiers[@]}"; do printf '%s\n' -M "$modifier"; done
  printf '%s\n' -k "$key"
  for modifier in "${modifiers[@]}"; do printf '%s\n' -m "$modifier"; done
}

tap() {
  local arguments
  mapfile -t arguments < <(wtype_keys "$1")
  wtype "${arguments[@]}"
}

press() {
  focus
  local key
  for key in "$@"; do tap "$key"; done
}

# A key stays down in a wtype of its own until let go; Qt repeats it on the client side meanwhile.
hold() {
  focus
  wtype -P "$1" -s 600000 &
  HELD_KEY_PID=$!
}

let_go() {
  wtype -p "$1"
  stop_process "$HELD_KEY_PID"
  HELD_KEY_PID=
}

# Takes the keyboard away from the game (to an empty workspace); `focus` gives it back. The game
# learns that it is no longer the active window from the compositor's next configure, once it has
# acknowledged it; were the keyboard given back sooner, the toolkit would take in both configures
# at once and never see the window go inactive.
look_away() {
  swaymsg workspace away >/dev/null
  wait_until 10 "the game to lose the keyboard" '[[ -z $(view_geometry "Korvane 1.1") ]]'
  [[ ${E2E_PROTOCOL_LOG:-1} == 1 ]] || return 0
  wait_until 10 "the game to take in that it is no longer active" game_acknowledged_inactive
}

# True when the last configure of the game's window left out every state (activated among them)
# and the game has acknowledged it.
game_acknowledged_inactive() {
  tail -c +$((GAME_LOG_FROM + 1)) "$WORK/game.wayland.log" 2>/dev/null | awk '
    function serial_of(line) { sub(/.*configure\(/, "", line); sub(/\).*/, "", line); return line + 0 }
    /xdg_toplevel@[0-9]+\.configure\(/ { inactive = /array\[0\]\)/; awaited = -1; next_is_ours = 1; next }
    next_is_ours && /xdg_surface@[0-9]+\.configure\(/ { awaited = serial_of($0); next_is_ours = 0; next }
    awaited >= 0 && /-> xdg_surface@[0-9]+\.ack_configure\(/ { if (serial_of($0) >= awaited) acked = awaited }
    END { exit !(inactive && awaited >= 0 && acked == awaited) }'
}

# The game's open popup menus, one "WIDTHxHEIGHT+X+Y" a line in output pixels: every popup the game
# has asked for, the compositor has placed and the game has drawn since, and that is not yet gone.
popup_menus() {
  local origin
  origin=$(view_geometry 'Korvane 1.1')
  [[ -n $origin ]] || return 0
  tail -c +$((GAME_LOG_FROM + 1)) "$WORK/game.wayland.log" 2>/dev/null |
    awk -v origin="${origin%% *}" -f "$(dirname "${BASH_SOURCE[0]}")/wayland_popups.awk" | sort
}

# The close box: sway asks the window to close, as a click on a server-side close button would.
close_window() { swaymsg "[pid=$GAME_PID title=\"^Korvane 1\\.1$\"] kill" >/dev/null; }

# A picture of the window's client area (menu bar, court view or panel, status bar).
shot() {
  local name=$1
  grim -g "$WINDOW_GEOMETRY" "$WORK/$name.png"
  echo "$WORK/$name.png"
}

# A picture of the whole output, popup menus included.
screen_shot() { grim "$1"; }

# Message boxes are views of their own, found by their title.
box_shown() { [[ -n $(view_geometry "$1") ]]; }
box_shot() { grim -g "$(view_geometry "$1")" "$2"; }
answer_box() {
  swaymsg "[pid=$GAME_PID title=\"^$1$\"] focus" >/dev/null
  tap "$2"
}
