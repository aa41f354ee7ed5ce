#!/usr/bin/env bash
# Measures the session selector, viewer and statistics on ten heavy years of
# history (100,000 sessions) under a private X server: opening, filtering,
# scrolling, showing a session, opening the statistics and changing their
# range, each until painted. Uses the normal build
# (build/, or $QUILLMARK_BUILD_DIR); the history takes about half a minute
# to generate before the figures appear.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
bench=$build_dir/tools/bench/history_windows_bench
if [[ ! -x "$bench" ]]; then
  echo "Build first: tools/build.sh (history_windows_bench is missing in $build_dir)" >&2
  exit 1
fi

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

display=
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
done
[[ -n "$display" ]] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done

export HOME=$scratch XDG_RUNTIME_DIR=$scratch XDG_DATA_HOME=$scratch XDG_CONFIG_HOME=$scratch
export NO_AT_BRIDGE=1 GDK_BACKEND=x11 GDK_GL=disable TMPDIR=$scratch
unset DBUS_SESSION_BUS_ADDRESS
DISPLAY=$display "$bench"
