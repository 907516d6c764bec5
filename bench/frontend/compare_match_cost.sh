#!/usr/bin/env bash
# What a match costs in two builds of the game, side by side: the same match (default options, Enter
# on the setup panel, no key held) played for SECONDS (15 unless given) by each build in turn, under
# Xvfb (X11) and a headless sway (Wayland), in the window at 1x and in full screen (F11 pressed on
# the setup panel). Prints each build's CPU share of one core and its context switches a second
# (voluntary and not, summed over the game's threads), as medians of the rounds, with the second
# build's ratios to the first; then each build's wake-ups a second by thread.
#
# Usage: bench/frontend/compare_match_cost.sh FIRST SECOND [seconds] [rounds] [x11|wayland ...]
#   FIRST, SECOND: build folders, each with the game in game/ (the executable korvane beside its
#   pictures, waves and music), as any build of the game since its first window has it; an older
#   commit can be built beside the current one with
#     git worktree add --detach ../old <commit> && cmake -S ../old -B ../old/build -G Ninja \
#       -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build ../old/build --target korvane korvane_assets
#   rounds: 3 unless given; every round runs each desktop, each view and each build once, the
#   builds one right after the other, so both see the machine's load alike.
#   KORVANE_COST_VIEWS="1x full" picks the views (both unless given).
# One build must have the end-to-end helpers (a build with the tests, KORVANE_GAME_ONLY=OFF): they
# close the window. Needs the end-to-end tools (scripts/install-deps.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

first=$(cd "$1" && pwd)
second=$(cd "$2" && pwd)
seconds=${3:-15}
rounds=${4:-3}
shift $(($# > 4 ? 4 : $#))
kinds=("$@")
((${#kinds[@]} > 0)) || kinds=(x11 wayland)
read -r -a views <<<"${KORVANE_COST_VIEWS:-1x full}"

helpers=
for build in "$second" "$first"; do
  [[ -x $build/tests/e2e/e2e-close-window ]] && helpers=$build/tests/e2e && break
done
[[ -n $helpers ]] || { echo "neither build has the end-to-end helpers (tests/e2e/e2e-close-window)" >&2; exit 1; }
for build in "$first" "$second"; do
  [[ -x $build/game/korvane ]] || { echo "no game in $build/game" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/korvane-compare.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export E2E_ARTIFACTS=$scratch/artifacts E2E_PROTOCOL_LOG=0 E2E_GAMESDIR=. E2E_DATADIR=.
export E2E_CLOSE_WINDOW=$helpers/e2e-close-window E2E_FIND_SOUND=$helpers/e2e-find-sound

keys_of_view() { [[ $1 == full ]] && echo F11 || true; }

# One match: "<round> <desktop> <view> <build> <cpu %> <switches/s> <thread>=<rate> ...".
results=$scratch/results
started=$(date +%s)
for ((round = 1; round <= rounds; round++)); do
  for kind in "${kinds[@]}"; do
    for view in "${views[@]}"; do
      for label in first second; do
        [[ $label == first ]] && build=$first || build=$second
        output=$(E2E_PREFIX=$build/game E2E_DISPLAY=$kind KORVANE_COST_KEYS=$(keys_of_view "$view") \
          bash "$here/match_cost.sh" --one "$seconds") ||
          { echo "the $label build's $kind $view run failed (logs kept in $scratch/artifacts)" >&2; trap - EXIT; exit 1; }
        read -r _ _ _ cpu _ <<<"$(grep '^RESULT' <<<"$output")"
        read -r _ switches threads <<<"$(grep '^SWITCHES' <<<"$output")"
        echo "round $round: $kind $view $label: CPU $cpu %, $switches switches/s ($threads)" >&2
        echo "$round $kind $view $label $cpu $switches $threads" >>"$results"
      done
    done
  done
done
loads=$(cut -d' ' -f1-3 /proc/loadavg)

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column_of() { awk -v k="$1" -v v="$2" -v b="$3" -v c="$4" '$2 == k && $3 == v && $4 == b {print $c}' "$results"; }
# The second build's figure over the first's in each round, then their median.
ratio_of() {
  awk -v k="$1" -v v="$2" -v c="$3" '$2 == k && $3 == v {x[$1 " " $4] = $c}
    END {for (r = 1; ("" r " first") in x; r++) if (x[r " first"] > 0) print x[r " second"] / x[r " first"]}' "$results" | median
}

echo "A match of $seconds s, medians of $rounds rounds; first = $first, second = $second"
echo "(took $(($(date +%s) - started)) s; load average at the end: $loads on $(nproc) cores)"
printf '%-8s %-5s %10s %10s %12s %12s %9s %9s\n' desktop view "CPU first" "CPU second" \
  "switch/s 1st" "switch/s 2nd" "CPU 2/1" "switch 2/1"
for kind in "${kinds[@]}"; do
  for view in "${views[@]}"; do
    printf '%-8s %-5s %10s %10s %12s %12s %9.2f %9.2f\n' "$kind" "$view" \
      "$(column_of "$kind" "$view" first 5 | median)" "$(column_of "$kind" "$view" second 5 | median)" \
      "$(column_of "$kind" "$view" first 6 | median)" "$(column_of "$kind" "$view" second 6 | median)" \
      "$(ratio_of "$kind" "$view" 5)" "$(ratio_of "$kind" "$view" 6)"
  done
done
echo
echo "Each thread's wake-ups a second / CPU in % of a core (medians of the rounds, a thread missing"
echo "from a round counting 0; threads of one name summed)"
for kind in "${kinds[@]}"; do
  for view in "${views[@]}"; do
    for label in first second; do
      awk -v k="$kind" -v v="$view" -v b="$label" -v rounds="$rounds" '
        function median(list, n,   i, j, t) {
          for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) {
            t = list[j]; list[j] = list[j - 1]; list[j - 1] = t
          }
          return (n % 2) ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
        }
        $2 == k && $3 == v && $4 == b {
          for (i = 7; i <= NF; i++) {
            split($i, p, "="); split(p[2], f, "/")
            rate[p[1], $1] = f[1]; cpu[p[1], $1] = f[2] + 0; names[p[1]] = 1
          }
        }
        END {
          printf "%s %s %s:", k, v, b
          for (name in names) {
            for (r = 1; r <= rounds; r++) list[r] = ((name, r) in rate) ? rate[name, r] : 0
            printf " %s=%s", name, median(list, rounds)
            for (r = 1; r <= rounds; r++) list[r] = ((name, r) in cpu) ? cpu[name, r] : 0
            printf "/%s", median(list, rounds)
          }
          print ""
        }' "$results"
    done
  done
done
