#!/usr/bin/env bash
# Benchmarks the host's loopback file server against nginx serving the same
# front-end folder, with the same client (wrk) in one run, and measures the
# host's time from start to its first served byte against nginx's (alternating rounds, medians)
# and the host's resident memory.
#
#   loopback_vs_nginx.sh [--host build/shell/quorlin] [--dist web/dist]
#                        [--duration 5] [--rounds 3] [--connections 32] [--threads 4]
#
# The host is the release binary: it always serves on port 1430. When another program
# holds that port, the script runs itself in a private network namespace (as root, with
# unshare and ip), else it reports the host as not measured. nginx gets a free port; when
# nginx is not installed, the host is measured alone. Without a display the script starts
# Xvfb. With QUORLIN_BENCH_FIGURES set, the figures are also appended there as JSON lines.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
host_bin="$root/build/shell/quorlin"
dist="$root/web/dist"
duration=5
wrk_rounds=3
connections=32
threads=4
first_byte_rounds=7
# Kept whole for the re-run in a private namespace: the loop below consumes them.
args=("$@")
while [ $# -gt 0 ]; do
  case "$1" in
    --host) host_bin=$2; shift 2 ;;
    --dist) dist=$2; shift 2 ;;
    --duration) duration=$2; shift 2 ;;
    --rounds) wrk_rounds=$2; shift 2 ;;
    --connections) connections=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
host_port=1430

. "$root/shell/bench/common.sh"

for tool in wrk curl Xvfb; do
  command -v "$tool" >/dev/null || { note "loopback file server" "$tool is not installed; not measured"; exit 0; }
done
[ -x "$host_bin" ] || { note "loopback file server" "no host binary at $host_bin; not measured"; exit 0; }
[ -f "$dist/index.html" ] || { note "loopback file server" "$dist has no index.html; not measured"; exit 0; }
own_ports "loopback file server" "$host_port" -- "$0" "${args[@]}"
have_nginx=1
command -v nginx >/dev/null || { have_nginx=0; note "nginx, same folder" "nginx is not installed; the host is measured alone"; }
nginx_port=$(free_port)

make_work

[ -n "${DISPLAY:-}" ] || start_display "$work"

# --- start to first byte, the host and nginx in alternating rounds --------------
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
if ((have_nginx)); then
mkdir -p "$work/nginx/logs"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 4;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 1024; }
http {
  include /etc/nginx/mime.types;
  access_log off;
  sendfile on;
  keepalive_requests 1000000;
  client_body_temp_path $work/nginx/tmp;
  proxy_temp_path $work/nginx/tmp;
  fastcgi_temp_path $work/nginx/tmp;
  uwsgi_temp_path $work/nginx/tmp;
  scgi_temp_path $work/nginx/tmp;
  server {
    listen 127.0.0.1:$nginx_port;
    root $dist;
    add_header Cache-Control no-cache;
    location / { try_files \$uri \$uri.html \$uri/index.html /index.html; }
  }
}
CONF
fi
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
host_firsts=() nginx_firsts=()
for _ in $(seq "$first_byte_rounds"); do
  host_firsts+=("$(python3 "$root/shell/bench/first_byte.py" "http://localhost:$host_port/" -- "$host_bin")")
  if ((have_nginx)); then
    nginx_firsts+=("$(python3 "$root/shell/bench/first_byte.py" "http://127.0.0.1:$nginx_port/" -- \
      nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -g 'daemon off;')")
  fi
done
first_byte_ms=$(printf '%s\n' "${host_firsts[@]}" | median)
nginx_first_byte_ms=-
((have_nginx)) && nginx_first_byte_ms=$(printf '%s\n' "${nginx_firsts[@]}" | median)

# --- the host again, its memory with the page loaded ------------------------------
"$host_bin" 2>"$work/host.err" &
host_pid=$!
pids+=("$host_pid")
for _ in $(seq 2000); do
  curl -s -o /dev/null --max-time 1 "http://localhost:$host_port/" 2>/dev/null && break
  kill -0 "$host_pid" 2>/dev/null || { echo "bench: the host ended:" >&2; cat "$work/host.err" >&2; exit 1; }
  sleep 0.01
done
sleep 3  # let the window load the page
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
hwm_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
host_rss_idle=$(rss_kb "$host_pid")
web_rss=0
for child in $(pgrep -P "$host_pid" || true); do web_rss=$(( web_rss + $(rss_kb "$child") )); done

# --- nginx on the same folder ------------------------------------------------------
if ((have_nginx)); then
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -g 'daemon off;' &
pids+=($!)
for _ in $(seq 200); do curl -s -o /dev/null "http://127.0.0.1:$nginx_port/" && break; sleep 0.02; done
fi

# --- wrk, side by side ---------------------------------------------------------
largest_js=$(cd "$dist" && find . -name '*.js' -type f -printf '%s %P\n' | sort -n | tail -1)
largest_js_path=${largest_js#* }
largest_js_size=${largest_js%% *}

# Prints "requests_per_second p99_ms" for one URL.
measure() {
  local out rps p99
  out=$(wrk -t"$threads" -c"$connections" -d"${duration}s" --latency "$1")
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {v=$2; if (v ~ /us$/) {sub(/us$/,"",v); v/=1000} else if (v ~ /ms$/) {sub(/ms$/,"",v)} else if (v ~ /s$/) {sub(/s$/,"",v); v*=1000}; print v}' <<<"$out")
  if grep -q "Non-2xx" <<<"$out"; then echo "bench: $1 gave non-2xx answers" >&2; fi
  echo "$rps $p99"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b !~ /^[0-9.]+$/ || b == 0) print "-"; else printf "%.2f", a / b }'; }

nginx_version=$( ((have_nginx)) && nginx -v 2>&1 | sed 's/.*\///' || echo "not installed")
echo "Loopback file server vs nginx ($nginx_version), wrk -t$threads -c$connections -d${duration}s, median of $wrk_rounds alternating rounds${QUORLIN_BENCH_NETNS:+, in a private network namespace}"
echo "front end: $dist ($(find "$dist" -type f | wc -l) files); largest script /$largest_js_path ($largest_js_size bytes)"
printf '%-28s %14s %12s %14s %12s %10s %10s\n' path host_req/s host_p99_ms nginx_req/s nginx_p99_ms rps_ratio p99_ratio
for path in "/" "/$largest_js_path"; do
  host_rps_all=() host_p99_all=() nginx_rps_all=() nginx_p99_all=()
  for _ in $(seq "$wrk_rounds"); do
    read -r r p <<<"$(measure "http://localhost:$host_port$path")"; host_rps_all+=("$r"); host_p99_all+=("$p")
    if ((have_nginx)); then
      read -r r p <<<"$(measure "http://127.0.0.1:$nginx_port$path")"; nginx_rps_all+=("$r"); nginx_p99_all+=("$p")
    fi
  done
  host_rps=$(printf '%s\n' "${host_rps_all[@]}" | median) host_p99=$(printf '%s\n' "${host_p99_all[@]}" | median)
  nginx_rps=- nginx_p99=-
  if ((have_nginx)); then
    nginx_rps=$(printf '%s\n' "${nginx_rps_all[@]}" | median) nginx_p99=$(printf '%s\n' "${nginx_p99_all[@]}" | median)
  fi
  label=$([ "$path" = / ] && echo "index page" || echo "largest script")
  figure "loopback file server: $label" "$host_rps" "req/s" "nginx" "$nginx_rps"
  figure "loopback file server: $label p99" "$host_p99" "ms" "nginx" "$nginx_p99"
  printf '%-28s %14s %12s %14s %12s %10s %10s\n' "${path:0:28}" "$host_rps" "$host_p99" "$nginx_rps" "$nginx_p99" \
    "$(ratio "$host_rps" "$nginx_rps")" "$(ratio "$host_p99" "$nginx_p99")"
done

echo "start to first byte served (median of $first_byte_rounds alternating rounds, polled every ~1 ms): host ${first_byte_ms} ms, nginx ${nginx_first_byte_ms} ms, ratio $(ratio "$first_byte_ms" "$nginx_first_byte_ms")"
figure "host start to first byte served" "$first_byte_ms" "ms" "nginx" "$nginx_first_byte_ms"
figure "host resident memory, page loaded" "$host_rss_idle" "kB"
echo "host resident memory: ${host_rss_idle} kB after the page loaded, peak $(hwm_kb "$host_pid") kB after the runs" \
     "(web view processes: ${web_rss} kB more); program file $(stat -L -c %s "$host_bin") bytes"
