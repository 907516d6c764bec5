#!/usr/bin/env bash
# The game's folder turned read-only while it runs, then Game.cfg ("Save settings") and Korvane.cfg
# (at Quit) are written: the old files stay whole and the game goes on.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/disk_faults.sh"

game_kib=$(du -sk "$E2E_PREFIX" | cut -f1)
note "the folder turns read-only while the game runs"
disk=$WORK/readonly
game_on_disk "$disk" $((game_kib + 2048))
start_display
start_pulse
start_game
wait_until 30 "the setup panel" panel_shows
mount -o remount,ro "$disk"
touch "$GAME_DIR/probe" 2>/dev/null && fail "the folder is still writable"
save_settings_and_play_on
change_options_and_quit
