#!/usr/bin/env bash
# What a match costs the game's process on each desktop: the setup panel runs for a third of
# SECONDS (30 unless given), then a match at the default speed is played for SECONDS, under Xvfb
# (X11) and under a headless sway (native Wayland); the game's CPU share (on the panel, over the
# match and in its busiest 5-s stretch) and its peak resident memory are printed side by side,
# with the Wayland/X11 ratios.
#
# Usage: bench/frontend/match_cost.sh [build folder, default build-test] [seconds] [rounds] [x11|wayland ...]
# The desktops take turns for `rounds` rounds (3 unless given); medians are printed.
# It installs the build into a scratch prefix and drives the game with the end-to-end harness
# (tests/e2e/desktop.sh), so it needs the end-to-end tools (scripts/install-deps.sh). Extra
# environment for the game can be passed as KORVANE_COST_ENV="NAME=value ...", and keys pressed on
# the setup panel as KORVANE_COST_KEYS="F11 ..." (F11: the match is measured in full screen).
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
  # The game inherits what was asked for; nothing else started from here reads it.
  [[ -z ${KORVANE_COST_ENV:-} ]] || export ${KORVANE_COST_ENV?}
  start_game
  wait_until 30 "the setup panel" panel_shows
  for key in ${KORVANE_COST_KEYS:-}; do press "$key"; done
  ticks_per_second=$(getconf CLK_TCK)
  cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
  # Each thread's id, name, context switches so far (voluntary and not) and CPU ticks, one thread
  # a line.
  thread_switches() {
    local task ticks
    for task in /proc/"$GAME_PID"/task/*; do
      # The name in stat may hold spaces: the fields after it are counted from its closing bracket.
      ticks=$(sed 's/.*) //' "$task/stat" 2>/dev/null | awk '{print $12 + $13}') || continue
      awk -v id="${task##*/}" -v ticks="$ticks" '/^Name:/ {sub(/^Name:[ \t]*/, ""); gsub(/ /, "_"); name = $0}
        /ctxt_switches/ {n += $2} END {if (name != "") print id, name, n, ticks}' "$task/status" 2>/dev/null || true
    done
  }
  # The share of one core, in %, that TICKS of CPU time make over NANOSECONDS.
  cpu_share() { awk -v t="$1" -v n="$2" -v hz="$ticks_per_second" 'BEGIN {printf "%.1f", 100 * t / hz / (n / 1e9)}'; }
  # The setup panel with the title animation, for a third of the match's time.
  title_ticks=$(cpu_ticks) title_ns=$(date +%s%N)
  sleep $((seconds / 3))
  title=$(cpu_share $(($(cpu_ticks) - title_ticks)) $(($(date +%s%N) - title_ns)))
  press Return
  if [[ -n ${KORVANE_COST_KEYS:-} ]]; then
    # Keys that change the view (F11) leave the court where the harness does not look for it.
    sleep 2
  else
    wait_until 30 "the court" court_shows
  fi
  thread_switches >"$WORK/switches-before"
  start_ticks=$(cpu_ticks)
  start_ns=$(date +%s%N)
  busiest=0
  previous_ticks=$start_ticks previous_ns=$start_ns
  for ((stretch = 0; stretch < seconds / 5; stretch++)); do
    sleep 5
    now_ticks=$(cpu_ticks) now_ns=$(date +%s%N)
    share=$(cpu_share $((now_ticks - previous_ticks)) $((now_ns - previous_ns)))
    busiest=$(awk -v a="$busiest" -v b="$share" 'BEGIN {print (b > a) ? b : a}')
    previous_ticks=$now_ticks previous_ns=$now_ns
  done
  mean=$(cpu_share $((previous_ticks - start_ticks)) $((previous_ns - start_ns)))
  thread_switches >"$WORK/switches-after"
  # Wake-ups a second over the match: the whole process's, and each thread's by its name with its
  # CPU share in % of a core (threads of one name summed; a thread that started during the match
  # counts from 0).
  per_thread=$(awk -v ms="$(((previous_ns - start_ns) / 1000000))" -v hz="$ticks_per_second" '
    NR == FNR {before[$1] = $3; ticks[$1] = $4; next}
    {rate[$2] += ($3 - before[$1]) * 1000 / ms; all += ($3 - before[$1]) * 1000 / ms
     cpu[$2] += ($4 - ticks[$1]) / hz * 100000 / ms}
    END {printf "%.0f", all; for (name in rate) printf " %s=%.0f/%.1f%%", name, rate[name], cpu[name]}' \
    "$WORK/switches-before" "$WORK/switches-after")
  switches=${per_thread%% *}
  threads=${per_thread#"$switches"}
  peak_kib=$(awk '/^VmHWM/ {print $2}' "/proc/$GAME_PID/status")
  libraries=$(awk '{print $6}' "/proc/$GAME_PID/maps" | grep -oE '(libEGL|libGLX|swrast_dri|libLLVM|libgallium)[^/]*$' | sort -u | tr '\n' ' ' || true)
  close_window
  wait_game_end 30
  echo "RESULT $E2E_DISPLAY $title $mean $busiest $peak_kib ${libraries:-none}"
  echo "SWITCHES $switches$threads"
  exit 0
fi

build=$(cd "${1:-build-test}" && pwd)
seconds=${2:-30}
rounds=${3:-3}
shift $(($# > 3 ? 3 : $#))
kinds=("$@")
((${#kinds[@]} > 0)) || kinds=(x11 wayland)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/korvane-cost.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
export E2E_PREFIX=$scratch/prefix E2E_ARTIFACTS=$scratch/artifacts E2E_PROTOCOL_LOG=0
export E2E_CLOSE_WINDOW=$build/tests/e2e/e2e-close-window E2E_FIND_SOUND=$build/tests/e2e/e2e-find-sound
# Where the install puts the game's command and its data, as the build was configured.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
E2E_GAMESDIR=$(cache_value KORVANE_INSTALL_GAMESDIR) E2E_DATADIR=$(cache_value KORVANE_INSTALL_DATADIR)
export E2E_GAMESDIR E2E_DATADIR

# The desktops take turns, round after round, so that both see the machine's load alike.
results=$scratch/results
for ((round = 1; round <= rounds; round++)); do
  for kind in "${kinds[@]}"; do
    line=$(E2E_DISPLAY=$kind bash "$0" --one "$seconds" | grep '^RESULT') ||
      { echo "the $kind run failed (logs kept in $scratch/artifacts)" >&2; trap - EXIT; exit 1; }
    echo "round $round: ${line#RESULT }" >&2
    echo "$round ${line#RESULT }" >>"$results"
  done
done

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column_of() { awk -v k="$1" -v c="$2" '$2 == k {print $c}' "$results"; }

echo "CPU in % of one core (medians of $rounds rounds): on the setup panel (title animation), over"
echo "the match, its busiest 5 s; peak resident memory"
printf '%-8s %8s %8s %12s %14s  %s\n' desktop panel match "busiest 5 s" "peak RSS (MB)" "GL libraries mapped"
for kind in "${kinds[@]}"; do
  printf '%-8s %8s %8s %12s %14.1f  %s\n' "$kind" "$(column_of "$kind" 3 | median)" \
    "$(column_of "$kind" 4 | median)" "$(column_of "$kind" 5 | median)" \
    "$(column_of "$kind" 6 | median | awk '{print $1 / 1024}')" \
    "$(awk -v k="$kind" '$2 == k {for (i = 7; i <= NF; i++) printf "%s ", $i; exit}' "$results")"
done
if [[ " ${kinds[*]} " == *" x11 "* && " ${kinds[*]} " == *" wayland "* ]]; then
  # The ratio of each round, then their median.
  ratio_of() {
    awk -v c="$1" '{v[$1 " " $2] = $c} END {for (r = 1; ("" r " x11") in v; r++) print v[r " wayland"] / v[r " x11"]}' "$results" | median
  }
  cpu=$(ratio_of 4)
  rss=$(ratio_of 6)
  awk -v c="$cpu" -v m="$rss" \
    'BEGIN {printf "wayland / x11 (median of the rounds): match CPU %.2fx (goal 1.5x at most), peak RSS %.2fx (goal 1.3x at most)\n", c, m}'
fi
