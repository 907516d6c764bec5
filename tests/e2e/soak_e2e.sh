#!/usr/bin/env bash
# Soak: a match of E2E_SOAK_MINUTES (default 10) at speed 9 in the window, with a point every minute,
# and the game's resident memory sampled; fails when it grows by more than 16 MiB after minute 1.
source "$(dirname "$0")/desktop.sh"

minutes=${E2E_SOAK_MINUTES:-10}
start_display
start_pulse
copy_game
# The longest score game, loaded from saved settings, so that the match outlasts the soak.
put_config Game.cfg '#TRUE#,600,4000,0\r\n'
start_game
wait_until 30 "the setup panel" panel_shows
panel=$(shot panel)
press alt+l
wait_until 30 "the loaded score limit" '[[ $(screens_differ_by "$(shot loaded)" "$panel" "$SCORE_LIMIT_LABEL") -gt 0 ]]'
choose 9 p

game_process() { pgrep -P "$GAME_PID" -x korvane || echo "$GAME_PID"; }
rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$(game_process)/status"; }

press Return
wait_until 30 "the court" court_shows
start_x_centre=$(paddle_centre_x "$(shot paddle-start)")
keep "$WORK/paddle-start.png"
started=$SECONDS
figures=$ARTIFACTS/memory.csv
echo "seconds,rss_kib" >"$figures"
rss_start=$(rss_kib)
echo "0,$rss_start" >>"$figures"
note "RSS at the start of the match: $rss_start KiB"
declare -A at_minute=()
next_point=30
while ((SECONDS - started < minutes * 60)); do
  sleep 5
  elapsed=$((SECONDS - started))
  game_alive || fail "the game ended during the soak"
  rss=$(rss_kib)
  echo "$elapsed,$rss" >>"$figures"
  minute=$((elapsed / 60))
  if ((minute >= 1)) && [[ -z ${at_minute[$minute]:-} ]]; then
    at_minute[$minute]=$rss
    note "RSS after $minute min: $rss KiB"
  fi
  if ((elapsed >= next_point)); then
    next_point=$((next_point + 60))
    step_aside "$start_x_centre"
  fi
  if [[ $(screens_differ_by "$(shot soak-probe)" "$panel" "$PLAY_BUTTON") -eq 0 ]]; then
    keep "$WORK/soak-probe.png"
    fail "the match ended before the soak was over"
  fi
done
rss_end=$(rss_kib)
keep "$(shot soak-end)"
press F4
wait_until 30 "the statistics" panel_shows
keep "$(shot soak-statistics)"
quit_game

baseline=${at_minute[1]:-$rss_start}
growth=$((rss_end - baseline))
note "RSS: start $rss_start KiB, 1 min ${at_minute[1]:-?}, 5 min ${at_minute[5]:-?}, end $rss_end KiB; growth after minute 1: $growth KiB"
((growth <= 16384)) || fail "the game's memory grew by $growth KiB during the match"
