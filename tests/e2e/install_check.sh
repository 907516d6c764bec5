#!/usr/bin/env bash
# Installs the game into the suite's prefix as a user would and checks the layout a desktop and a
# software centre expect: the game, its data and documents, the menu entry, the icons and the
# listing, which pass their validators and name only things the install holds.
set -euo pipefail
build=$1 prefix=$2
: "${E2E_GAMESDIR:?the folder of the game in the prefix}"
: "${E2E_DATADIR:?the data folder in the prefix}"
: "${E2E_APP_ID:?the application id}"
: "${E2E_VERSION:?the version}"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-install-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The game and its data.
game=$prefix/$E2E_DATADIR
[[ -x $prefix/$E2E_GAMESDIR/korvane ]] || fail "no korvane command in $E2E_GAMESDIR/"
for picture in Court.gif Paused.gif Title.jpg Korvane.ico $(printf 'Ball%d.gif ' $(seq 12 32)) \
    $(printf 'Tour%d.png ' $(seq 1 10)); do
  [[ -s $game/$picture ]] || fail "picture $picture missing from the data folder"
done
for sound in Ballhit1 Ballhit2 Ballhit3 Miss Score1 Score2; do
  [[ -s $game/$sound.wav ]] || fail "wave file $sound.wav missing from the data folder"
done
[[ -s $game/Korvane.txt ]] || fail "the manual Korvane.txt is missing from the data folder"
compgen -G "$game/Music/*.xm" >/dev/null || fail "no songs in the data folder's Music/"
[[ -z $(find "$prefix" -name 'Korvane.cfg*' -o -name 'Game.cfg*') ]] || fail "a run's options or settings were installed"

# Documents: the manual also among the documents, the licence, the changelog, the manual page.
docs=$prefix/share/doc/korvane
cmp -s "$docs/Korvane.txt" "$game/Korvane.txt" || fail "the documents' Korvane.txt is not the game's manual"
[[ -L $docs/Korvane.txt && $(readlink "$docs/Korvane.txt") != /* ]] ||
  fail "the documents' Korvane.txt is not a relative link"
grep -q '^License: GPL-3+' "$docs/copyright" || fail "no licence in the copyright file"
[[ $(zcat "$docs/changelog.gz" | head -n1) == "korvane ($E2E_VERSION) unstable; urgency=medium" ]] ||
  fail "the changelog's newest entry is not version $E2E_VERSION"
manpage=$prefix/share/man/man6/korvane.6.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manpage" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "the manual page gives warnings: $warnings"
zcat "$manpage" | grep -q "\"Korvane $E2E_VERSION\"" || fail "the manual page does not give version $E2E_VERSION"

# The menu entry and its icons.
desktop=$prefix/share/applications/$E2E_APP_ID.desktop
grep -qx 'Exec=korvane' "$desktop" || fail "the menu entry does not start the korvane command"
grep -qx "Icon=$E2E_APP_ID" "$desktop" || fail "the menu entry names another icon"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "the menu entry does not validate: $report"
[[ -z $report ]] || fail "the menu entry's validator warns: $report"
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$E2E_APP_ID.png
  [[ $(identify -format '%m %wx%h' "$icon") == "PNG ${size}x$size" ]] || fail "icon $icon is not a ${size}x$size PNG"
done

# The listing: valid without warnings (notes are allowed), and naming only what exists.
metainfo=$prefix/share/metainfo/$E2E_APP_ID.metainfo.xml
report=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
  fail "the metainfo does not validate: $report"
! grep -E '^[EW]:' <<<"$report" || fail "the metainfo's validator warns"
grep -q "<release version=\"$E2E_VERSION\"" "$metainfo" || fail "the metainfo's release is not $E2E_VERSION"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ -f $prefix/share/applications/$launchable ]] || fail "the metainfo launches $launchable, which is not installed"
binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
[[ -x $prefix/$E2E_GAMESDIR/$binary ]] || fail "the metainfo provides $binary, which is not installed"
# Screenshots are published from the repository at the release's tag (e2e_screenshots checks the
# committed files).
screenshots=$(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
[[ -n $screenshots ]] || fail "the metainfo shows no screenshots"
for url in $screenshots; do
  [[ $url == https://*/v$E2E_VERSION/packaging/screenshots/*.png ]] ||
    fail "screenshot $url is not a committed picture published at the release's tag"
done

# A software centre's catalogue, composed from the install, holds the game with its icon.
appstreamcli compose --no-net --no-color --prefix=/ --origin=korvane --result-root="$work/catalogue" \
  "$prefix" >"$work/compose.log" 2>&1 || fail "compose failed: $(cat "$work/compose.log")"
catalogue=$(find "$work/catalogue" -name 'korvane.xml.gz')
zcat "$catalogue" | grep -q "<id>$E2E_APP_ID</id>" || fail "the composed catalogue leaves the game out: $(cat "$work/compose.log")"
zcat "$catalogue" | grep -q "<icon type=\"cached\" width=\"64\" height=\"64\">" ||
  fail "the composed catalogue has no 64 px icon for the game"
echo "installed layout: complete"
