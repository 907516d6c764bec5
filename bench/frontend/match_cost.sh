#!/usr/bin/env bash
# What a match costs the game's process on each desktop: the setup panel runs for a third of
# SECONDS (30 unless given), then a match at the default speed is played for SECONDS, under Xvfb
# (X11) and under a headless sway (native Wayland); the game's CPU share (on the panel, over the
# match and in its busiest 5-s stretch) and its peak resident memory are printed side by side,
# with the Wayland/X11 ratios.
#
# Usage: bench/frontend/match_cost.sh [build folder] [seconds] [x11|wayland ...]
# It installs the build into a scratch prefix and drives the game with the end-to-end harness
# (tests/e2e/desktop.sh), so it needs the end-to-end tools (scripts/install-deps.sh). Extra
# environment for the game can be passed as KORVANE_COST_ENV="NAME=value ...".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# One display kind, in a process of its own: the harness stops its servers when the script exits.
if [[ ${1:-} == --one ]]; then
  seconds=$2
  source "$source_dir/tests/e2e/desktop.sh"
  start_display
  start_pulse
  copy_game
  if [[ -n ${KORVANE_COST_ENV:-} ]]; then
    # The launcher passes its environment on; a wrapper adds what was asked for.
    launcher=$WORK/prefix/bin/korvane
    mv "$launcher" "$launcher.real"
    printf '#!/bin/sh\nexec env %s "$(dirname "$0")/korvane.real" "$@"\n' "$KORVANE_COST_ENV" >"$launcher"
    chmod +x "$launcher"
  fi
  start_game
  wait_until 30 "the setup panel" panel_shows
  ticks_per_second=$(getconf CLK_TCK)
  cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
  # The setup panel with the title animation, for a third of the match's time.
  title_ticks=$(cpu_ticks) title_ns=$(date +%s%N)
  sleep $((seconds / 3))
  title=$(awk -v t=$(($(cpu_ticks) - title_ticks)) -v n=$(($(date +%s%N) - title_ns)) -v hz="$ticks_per_second" \
    'BEGIN {printf "%.1f", 100 * t / hz / (n / 1e9)}')
  press Return
  wait_until 30 "the court" court_shows
  start_ticks=$(cpu_ticks)
  start_ns=$(date +%s%N)
  busiest=0
  previous_ticks=$start_ticks previous_ns=$start_ns
  for ((stretch = 0; stretch < seconds / 5; stretch++)); do
    sleep 5
    now_ticks=$(cpu_ticks) now_ns=$(date +%s%N)
    share=$(awk -v t=$((now_ticks - previous_ticks)) -v n=$((now_ns - previous_ns)) -v hz="$ticks_per_second" \
      'BEGIN {printf "%.1f", 100 * t / hz / (n / 1e9)}')
    busiest=$(awk -v a="$busiest" -v b="$share" 'BEGIN {print (b > a) ? b : a}')
    previous_ticks=$now_ticks previous_ns=$now_ns
  done
  mean=$(awk -v t=$((previous_ticks - start_ticks)) -v n=$((previous_ns - start_ns)) -v hz="$ticks_per_second" \
    'BEGIN {printf "%.1f", 100 * t / hz / (n / 1e9)}')
  peak_kib=$(awk '/^VmHWM/ {print $2}' "/proc/$GAME_PID/status")
  libraries=$(awk '{print $6}' "/proc/$GAME_PID/maps" | grep -oE '(libEGL|libGLX|swrast_dri|libLLVM|libgallium)[^/]*$' | sort -u | tr '\n' ' ' || true)
  close_window
  wait_game_end 30
  echo "RESULT $E2E_DISPLAY $title $mean $busiest $peak_kib ${libraries:-none}"
  exit 0
fi

build=$(cd "${1:-build}" && pwd)
seconds=${2:-30}
shift $(($# > 2 ? 2 : $#))
kinds=("$@")
((${#kinds[@]} > 0)) || kinds=(x11 wayland)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/korvane-cost.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
export E2E_PREFIX=$scratch/prefix E2E_ARTIFACTS=$scratch/artifacts E2E_PROTOCOL_LOG=0
export E2E_CLOSE_WINDOW=$build/tests/e2e/e2e-close-window E2E_FIND_SOUND=$build/tests/e2e/e2e-find-sound

declare -A title mean busiest peak libraries
for kind in "${kinds[@]}"; do
  line=$(E2E_DISPLAY=$kind bash "$0" --one "$seconds" | grep '^RESULT') ||
    { echo "the $kind run failed (logs kept in $scratch/artifacts)" >&2; trap - EXIT; exit 1; }
  read -r _ _ title[$kind] mean[$kind] busiest[$kind] peak[$kind] libraries[$kind] <<<"$line"
done

echo "CPU in % of one core: on the setup panel (title animation), over the match, its busiest 5 s"
printf '%-8s %8s %8s %12s %14s  %s\n' desktop panel match "busiest 5 s" "peak RSS (MB)" "GL libraries mapped"
for kind in "${kinds[@]}"; do
  printf '%-8s %8s %8s %12s %14.1f  %s\n' "$kind" "${title[$kind]}" "${mean[$kind]}" "${busiest[$kind]}" \
    "$(awk -v k="${peak[$kind]}" 'BEGIN {print k / 1024}')" "${libraries[$kind]}"
done
if [[ -n ${mean[x11]:-} && -n ${mean[wayland]:-} ]]; then
  awk -v cw="${mean[wayland]}" -v cx="${mean[x11]}" -v mw="${peak[wayland]}" -v mx="${peak[x11]}" \
    'BEGIN {printf "wayland / x11: match CPU %.2fx (goal 1.5x at most), peak RSS %.2fx (goal 1.3x at most)\n", cw / cx, mw / mx}'
fi
