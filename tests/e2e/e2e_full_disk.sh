#!/usr/bin/env bash
# A full disk while the game writes Game.cfg ("Save settings") and Korvane.cfg (at Quit): the old
# files stay whole and the game goes on.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/disk_faults.sh"

note "the disk fills up while the game runs"
config_on_disk 1024
start_display
start_pulse
start_game
wait_until 30 "the setup panel" panel_shows
dd if=/dev/zero of="$CONFIG_DIR/filler" bs=4k 2>/dev/null || true
[[ $(df --output=avail -k "$CONFIG_DIR" | tail -n1 | tr -d ' ') -eq 0 ]] || fail "the disk is not full"
save_settings_and_play_on
change_options_and_quit

