# Sourced by scripts that run the program on a desktop of their own. Keeps
# the ids of the processes the script starts, ends exactly those (newest
# first, so readers go before the servers they read from) and removes the
# scratch folder when the script exits.
#
#   scratch   a fresh temporary folder
#   started   ids of the processes started; append with: started+=($!)
#   start_private_x WIDTHxHEIGHT   starts Xvfb on a free display, exports DISPLAY
#   wait_for TENTHS COMMAND...      waits for the command to succeed
#   window PATTERN                  the id of a shown window by its title
#   shown_windows ARGS...           the ids xdotool search --onlyvisible finds

scratch=$(mktemp -d)
started=()
end_started() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
    wait "${started[i]}" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap end_started EXIT

start_private_x() {
  local number
  exec 3<> <(:)
  # -noreset: the server would start over when its last client leaves (the
  # readiness probe below), refusing whoever connects meanwhile.
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
  started+=($!)
  read -r -t 10 number <&3 || { echo "Xvfb did not start" >&2; exec 3<&-; return 1; }
  exec 3<&-
  export DISPLAY=:$number
  local _
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "X server $DISPLAY does not answer" >&2
  return 1
}

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The ids of the shown windows `xdotool search --onlyvisible ARGS...`
# finds. A window that goes while xdotool walks the tree (a dialog closing)
# ends its search with an X error and no ids: the search is made again then.
shown_windows() {
  local ids tries
  for tries in 1 2 3 4 5; do
    ids=$(xdotool search --onlyvisible "$@" 2>"$scratch/search.err") || true
    grep -q "X Error" "$scratch/search.err" || break
  done
  [[ -z "$ids" ]] || echo "$ids"
}

# The first shown window whose title matches the pattern, with its case
# (xdotool's own match ignores case: the tray icon's window is "quillmark");
# fails while there is none. A window that goes before its name is read is
# passed over.
window() {
  local id
  for id in $(shown_windows --name "$1"); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) =~ $1 ]] && { echo "$id"; return 0; }
  done
  return 1
}
