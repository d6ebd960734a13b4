#!/usr/bin/env bash
# Idle cost of the trade page inside the desktop host: the host (its embedded front end, built
# for the local exchange) opens its window under Xvfb with a window manager, against a local
# exchange of its own on the built address, settles, and is left untouched. Over --seconds it
# reports the processor time of the host and its web view processes per wall second, in three
# states: a live market, the window minimised, and the stream paused (the exchange drops every
# update, control port).
#
#   host_idle.sh [--host build/shell/quorlin] [--exchange build/devnet/exchange/quorlin-devnet-exchange]
#                [--seconds 20] [--settle 15]
#
# The host serves on 1430 and its front end looks for the exchange on 8790; when another program
# holds one of them the script runs itself in a private network namespace (common.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
host_bin="$root/build/shell/quorlin"
exchange_bin="$root/build/devnet/exchange/quorlin-devnet-exchange"
seconds=20
settle=15
# Kept whole for the re-run in a private namespace: the loop below consumes them.
args=("$@")
while [ $# -gt 0 ]; do
  case "$1" in
    --host) host_bin=$2; shift 2 ;;
    --exchange) exchange_bin=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
exchange_port=8790 # web/.env.devnet: the address the embedded front end is built for
control_port=8791

. "$root/shell/bench/common.sh"

name="desktop host idle"
for tool in Xvfb openbox xdotool curl; do
  command -v "$tool" >/dev/null || { note "$name" "$tool is not installed; not measured"; exit 0; }
done
[ -x "$host_bin" ] || { note "$name" "no host binary at $host_bin; not measured"; exit 0; }
[ -x "$exchange_bin" ] || { note "$name" "no local exchange at $exchange_bin; not measured"; exit 0; }
own_ports "$name" 1430 "$exchange_port" "$control_port" -- "$0" "${args[@]}"

make_work

start_display "$work" wm
"$exchange_bin" --port "$exchange_port" --control-port "$control_port" --seed 3 >"$work/exchange.out" 2>&1 &
pids+=($!)
control() { curl -sf -X "$1" "http://127.0.0.1:$control_port$2"; }
for _ in $(seq 100); do control GET / >/dev/null && break; sleep 0.1; done

export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
"$host_bin" 2>"$work/host.err" &
host_pid=$!
pids+=("$host_pid")
sleep "$settle"
kill -0 "$host_pid" 2>/dev/null || { echo "bench: the host ended:" >&2; cat "$work/host.err" >&2; exit 1; }
sessions=$(control GET / | python3 -c 'import json, sys; print(json.load(sys.stdin)["stream_sessions"])')
[ "$sessions" -ge 1 ] || { echo "bench: the host's page never opened a stream to the exchange" >&2; exit 1; }
window=$(xdotool search --sync --onlyvisible --pid "$host_pid" | head -1)

# The host and every process below it (the web view's web and network processes).
tree() { local p; for p in "$@"; do echo "$p"; tree $(pgrep -P "$p" || true); done; }
# Ticks per part of the host, one "part ticks" line each: the window process, the web process's
# main thread (script, style, layout, paint), its other threads (script compilers, collector,
# message queue; process totals, so threads that ended still count) and the network process.
split_ticks() {
  local p
  for p in $(tree "$host_pid"); do
    case "$(cat "/proc/$p/comm" 2>/dev/null)" in
      WebKitWebProces*)
        awk -v all="$(awk '{print $14 + $15}' "/proc/$p/stat" 2>/dev/null || echo 0)" \
          '{ print "web-main", $14 + $15; print "web-threads", all - $14 - $15 }' "/proc/$p/task/$p/stat" 2>/dev/null ;;
      WebKitNetworkPr*) awk '{print "network", $14 + $15}' "/proc/$p/stat" 2>/dev/null ;;
      *) awk '{print "window", $14 + $15}' "/proc/$p/stat" 2>/dev/null ;;
    esac
  done | awk '{ t[$1] += $2 } END { for (k in t) print k, t[k] }' | sort
}
hz=$(getconf CLK_TCK)
# Processor time per wall second over one sample, all processes of the host together; the
# share of each part goes to $work/split-LABEL.
cores() {
  local a b t0 t1
  split_ticks >"$work/a-$1"; t0=$(date +%s%N)
  sleep "$seconds"
  split_ticks >"$work/b-$1"; t1=$(date +%s%N)
  join -a 2 -e 0 -o 0,1.2,2.2 "$work/a-$1" "$work/b-$1" |
    awk -v hz="$hz" -v s="$(( (t1 - t0) / 1000000 ))" '{ c = ($3 - $2) / hz / (s / 1000); total += c; printf "%s %.3f\n", $1, c } END { printf "total %.3f\n", total }' >"$work/split-$1"
  awk '$1 == "total" { print $2 }' "$work/split-$1"
}
parts() { awk '$1 != "total" { printf "%s%s %s", sep, $1, $2; sep = ", " }' "$work/split-$1"; }

live=$(cores live)
xdotool windowminimize --sync "$window"
sleep 3
minimised=$(cores minimised)
xdotool windowactivate "$window" 2>/dev/null
for _ in $(seq 50); do xdotool search --onlyvisible --pid "$host_pid" | grep -qx "$window" && break; sleep 0.1; done
sleep 3
control POST '/faults/updates?drop=true' >/dev/null
sleep 3
paused=$(cores paused)
control POST '/faults/updates?drop=false' >/dev/null

echo "Desktop host idle on /trade (Xvfb, openbox), processor time of the host and its web view processes over ${seconds} s${QUORLIN_BENCH_NETNS:+, in a private network namespace}:"
printf '  %-26s %s cores (%s)\n' "live market" "$live" "$(parts live)" "window minimised" "$minimised" "$(parts minimised)" \
  "stream paused" "$paused" "$(parts paused)"
figure "desktop host idle, live market" "$live" "cores" "goal" 0.1
figure "desktop host idle, window minimised" "$minimised" "cores"
figure "desktop host idle, stream paused" "$paused" "cores"
