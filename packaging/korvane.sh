#!/bin/sh
# Starts Korvane from its game folder, which holds its pictures, sounds, music and manual.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/korvane/korvane" "$@"
