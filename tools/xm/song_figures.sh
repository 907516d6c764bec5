#!/usr/bin/env bash
# Prints the songs' figures and draws a spectrogram of each song's whole length with sox.
#   song_figures.sh <korvane-song-figures> <music folder> <output folder>
set -euo pipefail
tool=$1 music=$2 out=$3
mkdir -p "$out"
"$tool" "$music" "$out" | tee "$out/figures.md"
for wave in "$out"/*.wav; do
  name=$(basename "$wave" .wav)
  sox "$wave" -n spectrogram -x 1800 -y 400 -z 90 -t "$name" -c "" -o "$out/$name.png"
  rm "$wave"
done
echo "Spectrograms: $out/*.png"
