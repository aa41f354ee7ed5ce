#!/usr/bin/env bash
# Measures what the display costs the CPU while a session runs: the display
# host (WndDisplay at 800 x 600 over a 30-minute timer, the pointer resting
# over a hot zone so the buttons show) against a bare toolkit countdown, each
# under its own private Xvfb (1920 x 1080), for 60 s after a 5 s warm-up.
# CPU is the program's plus its X server's, in percent of one core, read from
# /proc. With --hidden the session runs with the display hidden.
#
#   tools/bench/display-cpu.sh [--hidden]
#
# Needs the normal build (tools/build.sh) in build/ or $QUILLMARK_BUILD_DIR.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
warmup=${QUILLMARK_BENCH_WARMUP:-5}
duration=${QUILLMARK_BENCH_SECONDS:-60}

hidden=()
if [[ ${1:-} == --hidden ]]; then
  hidden=(--hidden)
elif [[ $# -gt 0 ]]; then
  echo "usage: $0 [--hidden]" >&2
  exit 2
fi

host=$build_dir/tools/bench/display_bench_host
bare=$build_dir/tools/bench/display_bench_bare
for program in "$host" "$bare"; do
  if [[ ! -x $program ]]; then
    echo "$program is missing: build first (tools/build.sh)" >&2
    exit 1
  fi
done

scratch=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

export HOME=$scratch XDG_CONFIG_HOME=$scratch XDG_DATA_HOME=$scratch XDG_CACHE_HOME=$scratch
export XDG_RUNTIME_DIR=$scratch NO_AT_BRIDGE=1 GDK_BACKEND=x11 GDK_GL=disable
unset DBUS_SESSION_BUS_ADDRESS

# CPU time of every thread of a process, in nanoseconds.
cpu_ns() {
  local total=0 task run _
  for task in /proc/"$1"/task/*/schedstat; do
    read -r run _ < "$task" 2>/dev/null || continue
    total=$((total + run))
  done
  echo "$total"
}

# measure NAME PROGRAM ARGS... : prints "NAME: program A %, X server B %,
# total C %" and leaves the total in $measured.
measure() {
  local name=$1
  shift
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -noreset 2>/dev/null &
  xvfb_pid=$!
  local number
  read -r -u "$fd" number
  exec {fd}<&-
  export DISPLAY=:$number

  (cd "$root" && exec "$@") &
  program_pid=$!
  sleep 1
  # The pointer rests inside the window, in its bottom half.
  xdotool mousemove 500 600
  sleep "$warmup"

  local start_program start_x start_time end_program end_x end_time
  start_program=$(cpu_ns "$program_pid")
  start_x=$(cpu_ns "$xvfb_pid")
  start_time=$(date +%s%N)
  sleep "$duration"
  end_program=$(cpu_ns "$program_pid")
  end_x=$(cpu_ns "$xvfb_pid")
  end_time=$(date +%s%N)

  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=

  local wall=$((end_time - start_time))
  local program_percent x_percent
  program_percent=$(awk -v c=$((end_program - start_program)) -v w=$wall 'BEGIN { printf "%.3f", 100 * c / w }')
  x_percent=$(awk -v c=$((end_x - start_x)) -v w=$wall 'BEGIN { printf "%.3f", 100 * c / w }')
  measured=$(awk -v a="$program_percent" -v b="$x_percent" 'BEGIN { printf "%.3f", a + b }')
  echo "$name: program $program_percent %, X server $x_percent %, total $measured %"
}

label=display
((${#hidden[@]})) && label="display hidden"
measure "$label" "$host" "${hidden[@]}"
display_percent=$measured
measure "bare countdown" "$bare"
bare_percent=$measured
ratio=$(awk -v p="$display_percent" -v q="$bare_percent" 'BEGIN { printf "%.2f", p / q }')
echo "display CPU ratio $ratio (display $display_percent %, bare $bare_percent %)"
