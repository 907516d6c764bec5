#!/usr/bin/env bash
# The music and the effects play through one stream of the sound server. With the music muted from
# the menu, the point's sound effect is heard when a point is scored.
source "$(dirname "$0")/desktop.sh"

start_display
start_pulse
copy_game
start_recorder "$WORK/sound.wav"
start_game
wait_until 30 "the setup panel" panel_shows

streams=$(pactl list short sink-inputs | grep -c . || true)
((streams == 1)) || fail "the game plays through $streams streams of the sound server, not one"

note "Options > Music volume > 0 (Mute): from now on only the effects sound"
choose 0 v
before=$(shot before-match)

note "a match starts; the player steps aside and waits for the computer to score"
press Return
wait_until 30 "the court" court_shows
match_start=$(recording_seconds)
start_x_centre=$(paddle_centre_x "$(shot paddle-start)")
step_aside "$start_x_centre"
wait_until 60 "a point on the score line" \
  '[[ $(screens_differ_by "$(shot scoring)" "$before" "$SCORE_LINE") -gt 0 ]]'
keep "$WORK/scoring.png"
cp "$WORK/scoring.png" "$WORK/first-point.png"
note "and once more, so that one point sound is heard whole even if the next effect cuts one short"
# The new score came with the serve, so the paddle is back in play; on a busy machine the point may
# have come before Left was let go, leaving the paddle short of the serve: stepping aside from there
# works all the same.
step_aside "$start_x_centre"
wait_until 60 "a second point on the score line" \
  '[[ $(screens_differ_by "$(shot scoring)" "$WORK/first-point.png" "$SCORE_LINE") -gt 0 ]]'
point_seen=$(recording_seconds)
wait_recorded "$point_seen" 1 10
press F4
stop_recorder
cp "$WORK/sound.wav" "$ARTIFACTS/sound.wav"

# The first 30 ms of a point sound tell it from every other effect (none correlates above 0.8 with
# them), and stay whole even where a busy machine lets the sound stutter later on.
note "the point's sound is in the recording (match from ${match_start}s, second point seen at ${point_seen}s)"
read -r score1 at1 <<<"$(find_sound "$WORK/sound.wav" "$GAME_DIR/Score1.wav" 0.03)"
read -r score2 at2 <<<"$(find_sound "$WORK/sound.wav" "$GAME_DIR/Score2.wav" 0.03)"
note "Score1 correlates $score1 at ${at1}s, Score2 $score2 at ${at2}s"
if awk -v a="$score1" -v b="$score2" 'BEGIN {exit !(a >= b)}'; then best=$score1 at=$at1; else best=$score2 at=$at2; fi
awk -v c="$best" 'BEGIN {exit !(c > 0.92)}' || fail "no point sound in the recording (best correlation $best)"
awk -v t="$at" -v s="$match_start" 'BEGIN {exit !(t >= s - 0.5)}' ||
  fail "the point sound was heard at ${at}s, before the match started at ${match_start}s"
! grep -q "no sound device" "$WORK/game.err" || fail "the game said it has no sound device: $(cat "$WORK/game.err")"
