#!/usr/bin/env bash
# Without a usable display the program says so in one line and ends with
# status 1: no toolkit assertion, no GLib warnings, no message box attempt.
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

((failures == 0)) || exit 1
echo "PASS"
