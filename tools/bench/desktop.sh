#!/usr/bin/env bash
# Measures how quickly the program starts and how much memory it holds, on a
# per-user folder with the ten heavy years of the store benchmark, against a
# bare toolkit frame built by the project: five starts of each, alternating,
# under a private X server. Start time is from exec to the frame being mapped
# (the X server's MapNotify, watched with xev); RSS is read one second later.
# Uses the normal build (build/, or $QUILLMARK_BUILD_DIR). Prints, last:
#   startup ratio R (quillmark A ms, bare B ms); rss quillmark C MB, bare D MB
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
program=$build_dir/quillmark
bare=$build_dir/tools/bench/desktop_bench_bare
maker=$build_dir/tools/bench/make_heavy_years
runs=${RUNS:-5}
for binary in "$program" "$bare" "$maker"; do
  [[ -x "$binary" ]] || { echo "Build first: tools/build.sh ($binary is missing)" >&2; exit 1; }
done
command -v xev >/dev/null || { echo "xev is missing (x11-utils)" >&2; exit 1; }

source "$root/tools/lib/private-desktop.sh"
start_private_x 1280x800
export HOME=$scratch XDG_RUNTIME_DIR=$scratch XDG_DATA_HOME=$scratch/share
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache NO_AT_BRIDGE=1 GDK_GL=disable
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$XDG_DATA_HOME/Quillmark"
chmod 700 "$XDG_DATA_HOME/Quillmark"
echo "Generating ten heavy years of history..." >&2
TMPDIR=$scratch "$maker" "$XDG_DATA_HOME/Quillmark/Content.sdb"

# Prints "<milliseconds to map> <RSS kB>" for one start of the command.
measure() {
  local events=$scratch/events start pid mapped rss
  : >"$events"
  stdbuf -oL xev -root -event substructure >"$events" 2>/dev/null &
  local watcher=$!
  sleep 0.3
  start=$(date +%s%N)
  (cd "$root" && exec "$@") >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 2000); do
    grep -q '^MapNotify' "$events" && break
    sleep 0.002
  done
  mapped=$(date +%s%N)
  sleep 1
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  echo $(((mapped - start) / 1000000)) "$rss"
}

# One start of each first, so neither pays for the X server's first client.
measure "$program" >/dev/null
measure "$bare" >/dev/null
total_q=0 total_b=0 rss_q=0 rss_b=0
for run in $(seq "$runs"); do
  read -r ms kb < <(measure "$program")
  echo "run $run: quillmark $ms ms, $((kb / 1024)) MB" >&2
  total_q=$((total_q + ms)) rss_q=$((rss_q + kb))
  read -r ms kb < <(measure "$bare")
  echo "run $run: bare      $ms ms, $((kb / 1024)) MB" >&2
  total_b=$((total_b + ms)) rss_b=$((rss_b + kb))
done
awk -v q="$total_q" -v b="$total_b" -v rq="$rss_q" -v rb="$rss_b" -v n="$runs" 'BEGIN {
  printf "startup ratio %.2f (quillmark %d ms, bare %d ms); rss quillmark %.1f MB, bare %.1f MB\n",
    q / b, q / n, b / n, rq / n / 1024, rb / n / 1024 }'
