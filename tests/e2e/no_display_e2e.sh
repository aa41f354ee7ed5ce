#!/usr/bin/env bash
# Without a usable display the program says so in one line and ends with
# status 1: no toolkit assertion, no GLib warnings, no message box attempt.
# The run command, with nothing to build, adds nothing to that line.
#   no_display_e2e.sh <quillmark> <artefacts folder>
set -euo pipefail
program=$1
artefacts=$2
mkdir -p "$artefacts"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A display number nobody serves: no socket and no lock file.
free_display() {
  local n
  for ((n = 90; n < 200; n++)); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { echo ":$n"; return; }
  done
  return 1
}
unserved=$(free_display)

failures=0
# case: DISPLAY value ('-' leaves it unset) | the line expected on stderr
while IFS='|' read -r display expected; do
  env_args=(-u WAYLAND_DISPLAY -u GDK_BACKEND -u DISPLAY "XDG_DATA_HOME=$data")
  [[ "$display" == - ]] || env_args+=("DISPLAY=$display")
  status=0
  env "${env_args[@]}" "$program" >"$artefacts/stdout" 2>"$artefacts/stderr" || status=$?
  stderr=$(cat "$artefacts/stderr")
  if [[ $status -ne 1 || -s "$artefacts/stdout" || "$stderr" != "$expected" ]]; then
    echo "FAIL with DISPLAY=$display: status $status, stdout:" >&2
    cat "$artefacts/stdout" >&2
    echo "stderr:" >&2
    cat "$artefacts/stderr" >&2
    failures=$((failures + 1))
  fi
  # Nothing is written to the per-user folder by a program that cannot run.
  if [[ -n "$(ls -A "$data")" ]]; then
    echo "FAIL with DISPLAY=$display: files were made: $(ls -A "$data")" >&2
    failures=$((failures + 1))
  fi
done <<CASES
-|Quillmark needs a graphical desktop: cannot open display (DISPLAY is not set)
|Quillmark needs a graphical desktop: cannot open display (DISPLAY is not set)
$unserved|Quillmark needs a graphical desktop: cannot open display $unserved
CASES

# The run command on a build with nothing to do prints nothing of its own:
# the program's line is all the output (the package check and the build
# write to the build folder's run.log).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u GDK_BACKEND "XDG_DATA_HOME=$data" \
  "QUILLMARK_BUILD_DIR=$(dirname "$program")" "$root/tools/run.sh" 2>&1) || status=$?
if [[ $status -ne 1 ||
      "$output" != "Quillmark needs a graphical desktop: cannot open display (DISPLAY is not set)" ]]; then
  echo "FAIL: the run command with nothing to build: status $status, output:" >&2
  echo "$output" >&2
  failures=$((failures + 1))
fi

((failures == 0)) || exit 1
echo "PASS"
