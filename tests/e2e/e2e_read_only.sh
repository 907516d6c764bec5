#!/usr/bin/env bash
# The folder of the options and settings turned read-only while the game runs, then Game.cfg
# ("Save settings") and Korvane.cfg (at Quit) are written: the old files stay whole and the game
# goes on.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/disk_faults.sh"

note "the folder turns read-only while the game runs"
config_on_disk 1024
start_display
start_pulse
start_game
wait_until 30 "the setup panel" panel_shows
mount -o remount,ro "$CONFIG_DIR"
touch "$CONFIG_DIR/probe" 2>/dev/null && fail "the folder is still writable"
save_settings_and_play_on
change_options_and_quit
