#!/usr/bin/env bash
# Measures the session selector, viewer and statistics on ten heavy years of
# history (100,000 sessions) under a private X server: opening, filtering,
# scrolling, sorting, showing a session, opening the statistics and changing
# their range, each until painted. Uses the normal build (build/, or
# $QUILLMARK_BUILD_DIR); the history takes about half a minute to generate
# before the figures appear.
#
#   tools/bench/history-windows.sh [--before OTHER_BUILD_DIR]
#
# With --before, the same measures of another build (of an earlier commit,
# say) run in turn with this one's on the same X server, twice each, and the
# figures stand side by side with their ratio (this build's over the
# other's; each the lower of its two medians).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
before_dir=
if [[ "${1:-}" == "--before" ]]; then
  before_dir=${2:?"--before needs a build folder"}
fi
bench=$build_dir/tools/bench/history_windows_bench
for program in "$bench" ${before_dir:+"$before_dir/tools/bench/history_windows_bench"}; do
  if [[ ! -x "$program" ]]; then
    echo "Build first: tools/build.sh ($program is missing)" >&2
    exit 1
  fi
done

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

export XDG_RUNTIME_DIR=$scratch XDG_CONFIG_HOME=$scratch
export NO_AT_BRIDGE=1 GDK_BACKEND=x11 GDK_GL=disable TMPDIR=$scratch
unset DBUS_SESSION_BUS_ADDRESS
# Each run in a home of its own, so that no settings pass from one to the next.
run() {
  local home
  home=$(mktemp -d "$scratch/home.XXXXXX")
  HOME=$home XDG_DATA_HOME=$home DISPLAY=$display "$1"
}
if [[ -z "$before_dir" ]]; then
  run "$bench"
  exit 0
fi
for round in 1 2; do
  echo "round $round: the other build" >&2
  run "$before_dir/tools/bench/history_windows_bench" >"$scratch/before.$round"
  echo "round $round: this build" >&2
  run "$bench" >"$scratch/after.$round"
done
python3 - "$scratch" <<'PY'
import re, sys
folder = sys.argv[1]
def read(name):
    figures = {}
    order = []
    for round in (1, 2):
        for line in open("%s/%s.%d" % (folder, name, round)):
            m = re.match(r"^(.*?)\s+([0-9.]+) ms$", line.rstrip())
            if m:
                what, ms = m.group(1).strip(), float(m.group(2))
                if what not in figures:
                    order.append(what)
                figures[what] = min(ms, figures.get(what, ms))
    return order, figures
before_order, before = read("before")
after_order, after = read("after")
print("%-40s %10s %10s %7s" % ("", "before", "after", "ratio"))
for what in after_order + [w for w in before_order if w not in after]:
    b, a = before.get(what), after.get(what)
    ratio = "%.2f" % (a / b) if a is not None and b else "-"
    print("%-40s %10s %10s %7s" % (what, "%.2f ms" % b if b is not None else "-",
                                   "%.2f ms" % a if a is not None else "-", ratio))
PY
