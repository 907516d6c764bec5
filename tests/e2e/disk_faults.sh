# Shared by the tests of writing the options and settings files where writes fail: the player's
# folder for them on a small file system of its own, with old files that must stay whole. Needs root
# (skipped otherwise).

mount_disk() {
  local where=$1 kib=$2
  mkdir -p "$where"
  mount -t tmpfs -o "size=${kib}k" tmpfs "$where" 2>/dev/null || {
    echo "cannot mount a small file system here: skipped"
    exit 77
  }
}

old_options='3,2,1,1,0\r\n'
old_settings='#FALSE#,42,777,2\r\n'

# A fresh copy of the game whose folder for options and settings, CONFIG_DIR, is a file system of
# `kib` KiB of its own holding old options and settings files.
config_on_disk() {
  local kib=$1
  copy_game
  mount_disk "$CONFIG_DIR" "$kib"
  put_config Korvane.cfg "$old_options"
  put_config Game.cfg "$old_settings"
}

# Presses "Save settings", finds the old Game.cfg whole, and shows the game still running: the
# title ball goes on moving, and a match starts and stops.
save_settings_and_play_on() {
  file_holds "$CONFIG_DIR/Game.cfg" "$old_settings"
  press alt+s
  local before
  before=$(shot after-save)
  wait_until 30 "the title ball to move after the save" \
    '[[ $(screens_differ_by "$(shot still-running)" "$before" "$TITLE_AREA") -gt 0 ]]'
  file_holds "$CONFIG_DIR/Game.cfg" "$old_settings"
  press Return
  wait_until 30 "the court" court_shows
  press F4
  wait_until 30 "the setup panel after the match" panel_shows
}

change_options_and_quit() {
  choose 9 p
  quit_game
  file_holds "$CONFIG_DIR/Korvane.cfg" "$old_options"
}

