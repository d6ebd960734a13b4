# Shared by the host benchmarks (sourced, not run): the figures they hand to make bench, a
# private network namespace when a fixed port is taken, and a private X display.

# figure NAME VALUE UNIT [PEER_NAME PEER_VALUE]; note NAME TEXT
figure() {
  [ -n "${QUORLIN_BENCH_FIGURES:-}" ] || return 0
  [[ "$2" =~ ^[0-9.]+$ ]] || return 0
  local peer=""
  [ $# -ge 5 ] && [[ "$5" =~ ^[0-9.]+$ ]] && peer=$(printf ',"peer":"%s","peerValue":%s' "$4" "$5")
  printf '{"name":"%s","value":%s,"unit":"%s"%s}\n' "$1" "$2" "$3" "$peer" >>"$QUORLIN_BENCH_FIGURES"
}
note() {
  echo "bench: $2" >&2
  [ -z "${QUORLIN_BENCH_FIGURES:-}" ] || printf '{"name":"%s","note":"%s"}\n' "$1" "$2" >>"$QUORLIN_BENCH_FIGURES"
}
port_taken() { ss -ltnH "sport = :$1" | grep -q .; }
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# make_work: a scratch folder ($work) and a list of started processes ($pids), both cleared on exit.
make_work() {
  work=$(mktemp -d)
  pids=()
  trap cleanup_work EXIT INT TERM
}
cleanup_work() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# own_ports NAME PORT... -- "$0" "$@": the host and the built front end use fixed ports. When
# another program holds one, the calling script runs itself again in a private network
# namespace (as root, with unshare and ip); without one it notes NAME as not measured and exits.
own_ports() {
  local name=$1 taken="" port
  shift
  while [ "$1" != -- ]; do port_taken "$1" && taken="$taken $1"; shift; done
  shift
  [ -z "$taken" ] && return 0
  if [ -z "${QUORLIN_BENCH_NETNS:-}" ] && [ "$(id -u)" = 0 ] && command -v unshare >/dev/null && command -v ip >/dev/null; then
    exec env QUORLIN_BENCH_NETNS=1 unshare --net bash -c 'ip link set lo up && exec "$0" "$@"' "$@"
  fi
  note "$name" "port$taken held by another program (and no private network namespace); not measured"
  exit 0
}

# start_display WORK [wm]: a private Xvfb (and openbox when asked, so windows can be minimised)
# whose processes are added to the caller's pids array; exports DISPLAY.
start_display() {
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$1/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$1/display")"
  if [ "${2:-}" = wm ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
  fi
}
