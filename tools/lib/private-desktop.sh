# Sourced by scripts that run the program on a desktop of their own. Keeps
# the ids of the processes the script starts, ends exactly those (newest
# first, so readers go before the servers they read from) and removes the
# scratch folder when the script exits.
#
#   scratch   a fresh temporary folder
#   started   ids of the processes started; append with: started+=($!)
#   start_private_x WIDTHxHEIGHT   starts Xvfb on a free display, exports DISPLAY;
#                                   its id is $xvfb_pid
#   wait_for TENTHS COMMAND...      waits for the command to succeed
#   window PATTERN                  the id of a shown window by its title
#   search_windows ARGS...          xdotool search, asked again when a window
#                                   went away while it looked
#   count_windows ARGS... / no_window ARGS...   how many it finds / none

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
  xvfb_pid=$!
  started+=($xvfb_pid)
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

# The ids xdotool's search finds, one a line; fails when it finds none. A
# window that goes away while xdotool reads it ends xdotool with an X error
# (BadWindow) and half an answer: the search is made again.
search_windows() {
  local found _
  for _ in $(seq 20); do
    if found=$(xdotool search "$@" 2>"$scratch/search.err"); then
      echo "$found"
      return 0
    fi
    grep -q "X Error" "$scratch/search.err" || return 1
  done
  return 1
}
count_windows() { { search_windows "$@" || true; } | grep -c . || true; }
no_window() {
  search_windows "$@" >/dev/null && return 1
  ! grep -q "X Error" "$scratch/search.err"
}

# The first shown window whose title matches the pattern, with its case
# (xdotool's own match ignores case: the tray icon's window is "quillmark");
# fails while there is none. A window that goes before its name is read is
# passed over.
window() {
  local id
  for id in $(search_windows --onlyvisible --name "$1"); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) =~ $1 ]] && { echo "$id"; return 0; }
  done
  return 1
}
