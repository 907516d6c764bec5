#!/usr/bin/env bash
# Options chosen in the menus are written to Korvane.cfg at Quit and are checked again at the next start;
# the installed game keeps it in the player's configuration folder and writes nothing where it is installed.
source "$(dirname "$0")/desktop.sh"

start_display
start_pulse
copy_game
[[ ! -e $CONFIG_DIR ]] || fail "the fresh home already holds the game's folder"
installed=$(find "$WORK/prefix" | sort)
start_game
wait_until 30 "the setup panel" panel_shows

# Opens Options with its Speed and then its Music volume submenu and keeps both pictures.
shoot_option_menus() {
  open_menu o p
  keep "$(menus_shot "$1-speed")"
  close_menus
  open_menu o v
  keep "$(menus_shot "$1-volume")"
  close_menus
}

note "the defaults' check marks, then speed 9, volume 0, sounds off, assistants off, hard CPU on"
shoot_option_menus defaults
choose 9 p
choose 0 v
choose s
choose a
choose h
shoot_option_menus chosen
for menu in speed volume; do
  differing=$(compare -metric AE "$WORK/defaults-$menu.png" "$WORK/chosen-$menu.png" null: 2>&1 || true)
  ((${differing%% *} > 0)) || fail "the $menu check marks did not change"
done

note "Game > Quit ends the program and writes the options"
quit_game
file_holds "$CONFIG_DIR/Korvane.cfg" '9,0,0,0,1\r\n' "Korvane.cfg does not hold 9,0,0,0,1"

note "the next start shows the same check marks"
start_game
wait_until 30 "the setup panel" panel_shows
shoot_option_menus again
for menu in speed volume; do
  differing=$(compare -metric AE "$WORK/chosen-$menu.png" "$WORK/again-$menu.png" null: 2>&1 || true)
  ((${differing%% *} == 0)) || fail "the $menu menu differs at the next start (${differing%% *} pixels)"
done
quit_game
file_holds "$CONFIG_DIR/Korvane.cfg" '9,0,0,0,1\r\n' "Korvane.cfg changed in the second run"
[[ $(find "$WORK/prefix" | sort) == "$installed" ]] || fail "the game wrote into the folders it is installed in"
