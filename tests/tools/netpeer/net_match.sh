#!/bin/sh
# Two headless games play network matches over the loopback address, with real UDP, and must end
# alike with replays that korvane-sim accepts. One scenario per run:
#   direct        the guest joins the host itself
#   relay         through korvane-relay: every datagram 50 ms late, 5% lost, 5% followed by garbage
#   vanish        the guest leaves without a word after 200 frames: the host ends after 5 s
#   other-version the guest speaks another network version: both name the other's version
#   wrong-code    a guest with another code is refused at once; then the right one plays
#   busy          a third game asking a host that plays hears at once that it is busy
#   suspended     the guest is suspended for 8 s: the host ends for its silence, and the guest,
#                 back, is told where; both keep the same match
#   pause-stop    the host pauses, then the guest stops: both end on the same frame
#   net_match.sh SCENARIO NETPEER RELAY SIM
set -eu
scenario=$1 netpeer=$2 relay=$3 sim=$4
dir=$(mktemp -d)
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$dir"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for file in "$dir"/*.out; do echo "--- $file" >&2; cat "$file" >&2; done
  exit 1
}

# The port a tool printed it listens on ("... on port N"), once it has.
port_of() {
  for _ in $(seq 100); do
    # The output file appears once the tool started in the background has been set going.
    port=$(sed -n 's/.* on port \([0-9]*\)$/\1/p' "$dir/$1.out" 2>/dev/null) || true
    [ -n "$port" ] && { echo "$port"; return; }
    sleep 0.1
  done
  fail "$1 did not start"
}

host() {
  timeout 100 "$netpeer" --host 0 --code 314159 --loops 1200 --speed 9 --progressive 1 --seed 11 --follow 2 \
    --record "$dir/host.kvreplay" "$@" > "$dir/host.out" 2>&1 &
  host_pid=$!
  pids="$pids $host_pid"
  host_port=$(port_of host)
}

guest() {
  address=$1
  shift
  set +e
  "$netpeer" --join "$address" --code 314159 --follow 3 --record "$dir/guest.kvreplay" "$@" > "$dir/guest.out" 2>&1
  guest_status=$?
  set -e
}

# The host's exit status, once it has ended (at most a minute after the guest).
wait_host() {
  for _ in $(seq 600); do
    kill -0 "$host_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$host_pid" 2>/dev/null && fail "the host did not end"
  set +e
  wait "$host_pid"
  host_status=$?
  set -e
}

# Both games played the same match to its end, and korvane-sim plays both replays to that end.
same_match() {
  [ "$host_status" = 0 ] || fail "host exit status $host_status"
  [ "$guest_status" = 0 ] || fail "guest exit status $guest_status"
  host_end=$(grep '^frames ' "$dir/host.out") || fail "no end on the host"
  guest_end=$(grep '^frames ' "$dir/guest.out") || fail "no end on the guest"
  [ "$host_end" = "$guest_end" ] || fail "the host ended '$host_end', the guest '$guest_end'"
  case $host_end in "frames 1200, near "*) ;; *) fail "not the whole match: $host_end" ;; esac
  grep -qx 'versus host' "$dir/host.kvreplay" || fail "the host's replay is not the host's"
  grep -qx 'versus guest' "$dir/guest.kvreplay" || fail "the guest's replay is not the guest's"
  # Each game counts its own time spent: the guest starts half a round trip later.
  "$sim" --replay "$dir/host.kvreplay" > "$dir/sim-host.out" 2>&1 || fail "korvane-sim refused the host's replay"
  "$sim" --replay "$dir/guest.kvreplay" > "$dir/sim-guest.out" 2>&1 || fail "korvane-sim refused the guest's replay"
  sed 's/, time spent.*//' "$dir/sim-host.out" > "$dir/end-host.out"
  sed 's/, time spent.*//' "$dir/sim-guest.out" > "$dir/end-guest.out"
  cmp -s "$dir/end-host.out" "$dir/end-guest.out" || fail "the replays play to different ends"
}

# The end line both games wrote, and the end korvane-sim plays their replays to, are the same.
same_end() {
  host_end=$(grep '^frames ' "$dir/host.out") || fail "no end on the host"
  guest_end=$(grep '^frames ' "$dir/guest.out") || fail "no end on the guest"
  [ "$host_end" = "$guest_end" ] || fail "the host ended '$host_end', the guest '$guest_end'"
  "$sim" --replay "$dir/host.kvreplay" | sed 's/, time spent.*//' > "$dir/sim-host.out" 2>&1 ||
    fail "korvane-sim refused the host's replay"
  "$sim" --replay "$dir/guest.kvreplay" | sed 's/, time spent.*//' > "$dir/sim-guest.out" 2>&1 ||
    fail "korvane-sim refused the guest's replay"
  cmp -s "$dir/sim-host.out" "$dir/sim-guest.out" || fail "the replays play to different ends"
}

case $scenario in
  direct)
    host
    guest "127.0.0.1:$host_port"
    wait_host
    same_match
    ;;
  relay)
    host
    timeout 100 "$relay" --listen 0 --to "127.0.0.1:$host_port" --delay 50 --loss 5 --garbage 5 --seed 3 \
      > "$dir/relay.out" 2>&1 &
    pids="$pids $!"
    guest "127.0.0.1:$(port_of relay)"
    wait_host
    same_match
    ;;
  vanish)
    host
    guest "127.0.0.1:$host_port" --test-vanish-after 200
    wait_host
    [ "$host_status" = 3 ] || fail "host exit status $host_status"
    grep -q 'has not answered for 5 seconds' "$dir/host.out" || fail "the host did not say why"
    "$sim" --replay "$dir/host.kvreplay" > /dev/null 2>&1 || fail "korvane-sim refused the host's replay"
    ;;
  other-version)
    host
    guest "127.0.0.1:$host_port" --test-speak-net-version 9
    [ "$guest_status" = 2 ] || fail "guest exit status $guest_status"
    grep -q 'speaks network version 9' "$dir/guest.out" || fail "the guest did not name the version"
    for _ in $(seq 50); do
      grep -q 'network version 9 tried to join' "$dir/host.out" && exit 0
      sleep 0.1
    done
    fail "the host was not told"
    ;;
  wrong-code)
    host
    guest "127.0.0.1:$host_port" --code 000001
    [ "$guest_status" = 2 ] || fail "guest exit status $guest_status"
    grep -q 'refused: wrong code' "$dir/guest.out" || fail "the guest was not told"
    grep -q 'with a wrong match code' "$dir/host.out" || fail "the host's player was not told"
    guest "127.0.0.1:$host_port"
    wait_host
    same_match
    ;;
  busy)
    host
    timeout 100 "$netpeer" --join "127.0.0.1:$host_port" --code 314159 --follow 3 \
      --record "$dir/guest.kvreplay" > "$dir/guest.out" 2>&1 &
    pids="$pids $!"
    sleep 1
    set +e
    timeout 5 "$netpeer" --join "127.0.0.1:$host_port" --code 314159 > "$dir/third.out" 2>&1
    third_status=$?
    set -e
    [ "$third_status" = 2 ] || fail "third exit status $third_status"
    grep -q 'already playing a match' "$dir/third.out" || fail "the third game was not told"
    ;;
  suspended)
    host --answer-for 20000
    "$netpeer" --join "127.0.0.1:$host_port" --code 314159 --follow 3 \
      --record "$dir/guest.kvreplay" > "$dir/guest.out" 2>&1 &
    guest_pid=$!
    pids="$pids $guest_pid"
    sleep 1
    kill -STOP "$guest_pid"
    sleep 8
    kill -CONT "$guest_pid"
    set +e
    wait "$guest_pid"
    guest_status=$?
    set -e
    wait_host
    [ "$host_status" = 3 ] || fail "host exit status $host_status"
    [ "$guest_status" = 3 ] || fail "guest exit status $guest_status"
    grep -q 'has not answered for 5 seconds' "$dir/host.out" || fail "the host did not say why"
    grep -q 'did not answer Player 2' "$dir/guest.out" || fail "the guest did not say why"
    same_end
    ;;
  pause-stop)
    host --pause-after 300
    guest "127.0.0.1:$host_port" --stop-after 320
    wait_host
    [ "$host_status" = 0 ] || fail "host exit status $host_status"
    [ "$guest_status" = 0 ] || fail "guest exit status $guest_status"
    grep -q 'Player 2 stopped the match' "$dir/host.out" || fail "the host did not say why"
    same_end
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac
