#!/usr/bin/env bash
# Installs the game into the suite's prefix as a user would and checks the layout a desktop expects.
set -euo pipefail
build=$1 prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
game=$prefix/lib/korvane
[[ -x $game/korvane ]] || fail "no executable in the game folder"
[[ -x $prefix/bin/korvane ]] || fail "no launcher command in bin/"
for picture in Court.gif Paused.gif Title.jpg Korvane.ico $(printf 'Ball%d.gif ' $(seq 12 32)); do
  [[ -s $game/$picture ]] || fail "picture $picture missing from the game folder"
done
for sound in Ballhit1 Ballhit2 Ballhit3 Miss Score1 Score2; do
  [[ -s $game/$sound.wav ]] || fail "wave file $sound.wav missing from the game folder"
done
[[ -s $game/Korvane.txt ]] || fail "the manual Korvane.txt is missing from the game folder"
compgen -G "$game/Music/*.xm" >/dev/null || fail "no songs in the game folder's Music/"
[[ ! -e $game/Korvane.cfg && ! -e $game/Game.cfg ]] || fail "a run's options or settings were installed"

id=org.example.brindle.Korvane
desktop=$prefix/share/applications/$id.desktop
grep -qx 'Exec=korvane' "$desktop" || fail "the menu entry does not start the launcher command"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry names another icon"
for size in 16 32; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  [[ $(identify -format '%m %wx%h' "$icon") == "PNG ${size}x$size" ]] || fail "icon $icon is not a ${size}x$size PNG"
done
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[[ -s $metainfo ]] || fail "no AppStream metainfo"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "the metainfo does not validate"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the menu entry does not validate"
fi
echo "installed layout: complete"
