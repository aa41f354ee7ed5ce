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
#   wait_ended PID SECONDS WHAT     waits for a started process to end; its
#                                   status is then $ended_status. One still
#                                   running by then is shown, killed, and
#                                   the wait fails with WHAT in its message
#   window PATTERN                  the id of a shown window by its title
#   search_windows ARGS...          xdotool search, asked again when a window
#                                   went away while it looked
#   count_windows ARGS... / no_window ARGS...   how many it finds / none

scratch=$(mktemp -d)
started=()
end_started() {
  local i pid
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    pid=${started[i]}
    # A process reaped long ago may have left its id to someone else's.
    ours "$pid" || continue
    kill "$pid" 2>/dev/null || true
    wait_ended "$pid" 20 "process $pid to end at the script's end" || true
  done
  rm -rf "$scratch"
}

# True while the id is a process this shell started and has not reaped.
ours() {
  local state parent
  read -r state parent _ < <(stat_fields "/proc/$1/stat") || return 1
  [[ $parent == "$$" ]]
}
ended() {
  local state
  read -r state _ < <(stat_fields "/proc/$1/stat") || return 0
  [[ $state == Z ]]
}
# The fields of a process's or thread's stat file after its name (which is
# in parentheses and may hold spaces): the state first, then the parent.
stat_fields() {
  local stat
  stat=$(cat "$1" 2>/dev/null) || return 1
  echo "${stat##*) }"
}

# Prints what a process that does not end is doing: its state, each
# thread's kernel wait and, with gdb at hand, each thread's stack.
show_process() {
  local pid=$1 task
  echo "--- process $pid" >&2
  ps -o pid=,stat=,etime=,args= -p "$pid" >&2 || true
  for task in /proc/"$pid"/task/*; do
    echo "thread ${task##*/} $(cat "$task/comm" 2>/dev/null):" \
      "$(stat_fields "$task/stat" | cut -d' ' -f1) in $(cat "$task/wchan" 2>/dev/null)" >&2
  done
  if command -v gdb >/dev/null; then
    timeout 60 gdb -p "$pid" -batch -nx -ex "set pagination off" -ex "thread apply all bt" \
      2>/dev/null | grep -E '^(Thread|#)' >&2 || true
  fi
}

# Waits up to SECONDS for the process PID (one this script started) to end,
# reaps it and leaves its status in $ended_status. One that has not ended by
# then is shown, killed by its id and reaped, and the wait fails with a
# message naming what it waited for.
wait_ended() {
  local pid=$1 seconds=$2 what=$3 deadline=$((SECONDS + $2))
  while ! ended "$pid"; do
    if ((SECONDS >= deadline)); then
      echo "timed out after $seconds s waiting for $what" >&2
      show_process "$pid"
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      return 1
    fi
    sleep 0.1
  done
  ended_status=0
  wait "$pid" 2>/dev/null || ended_status=$?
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
