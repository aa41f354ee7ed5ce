#!/usr/bin/env bash
# An exit never waits for a click, with the per-user folder on a full disk (a
# small tmpfs, filled while the program runs), under openbox:
#  - SIGTERM and --quit end the program without a box, with status 1; each store that failed is one line on stderr with its file and
#    reason, and one desktop notification tells them all;
#  - --stop is answered at once: status 1 and what could not be stored; the
#    box follows the answer;
#  - the frame's Exit shows one box listing every failure, and the program
#    ends once it is answered.
# Mounting the tmpfs needs root: without it the test is skipped (status 77).
# Every process started here is ended by its id.
#
#   full_disk_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: the full disk is a tmpfs mounted for the test, which needs root"
  exit 77
fi
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"

disk=$(mktemp -d)
end_full_disk() {
  end_desktop
  if mountpoint -q "$disk"; then umount "$disk" || umount -l "$disk" || true; fi
  rmdir "$disk" 2>/dev/null || true
}
trap end_full_disk EXIT
if ! mount -t tmpfs -o size=2m,mode=0755 tmpfs "$disk"; then
  echo "SKIP: no tmpfs could be mounted here"
  exit 77
fi
export XDG_DATA_HOME=$disk
data=$XDG_DATA_HOME/Quillmark

start_desktop 1280x800
start_window_manager

fill_disk() {
  wait_files_quiet  # nothing half written when the space runs out
  dd if=/dev/zero of="$disk/filler" bs=16k 2>/dev/null || true
  [[ $(df --output=avail "$disk" | tail -1) -eq 0 ]] || fail "the disk is not full"
}
free_disk() { rm -f "$disk/filler"; }
gone() { ! window "$1"; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# Presses Return in window $1 once it is the active one (a window brought
# forward just before may still take the focus back); true once it is gone.
answer() {
  local _
  for _ in $(seq 10); do
    viewable "$1" || return 0
    focus "$1" || continue
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]] || continue
    xdotool key Return
    wait_for 30 bash -c "! xwininfo -id $1 2>/dev/null | grep -q 'Map State: IsViewable'" && return 0
  done
  return 1
}
running() { kill -0 "$program_pid" 2>/dev/null; }
notifications() { grep -c '"Some of your data could not be saved."' "$work/notify.log" || true; }
# The command line as a script runs it. Sets $err and $status.
run_cli() {
  status=0
  (cd / && env -u DISPLAY "$program" "$@") >/dev/null 2>"$work/cli.err" || status=$?
  err=$(cat "$work/cli.err")
}
launch_evening() {
  run_cli --launch Evening
  [[ $status == 0 ]] || fail "--launch Evening: $err"
  wait_for 50 window '^Evening$' || fail "the display did not appear"
}
log_mark=0
new_output() { tail -n +$((log_mark + 1)) "$work/program.log"; }
mark_output() { log_mark=$(wc -l <"$work/program.log"); }
# Each store that failed, a line each: the file and the system's reason.
check_failure_lines() {
  local output line
  output=$(new_output)
  for line in "Unable to save session data. File: $data/Content.sdb; Reason: " \
    "Unable to save application settings. File: $data/Settings.xml; Reason: No space left on device" \
    "Unable to save application database. File: $data/Content.sdb; Reason: "; do
    grep -qF "quillmark: $line" <<<"$output" || fail "$1: no line '$line' on stderr: $output"
  done
}
# Ends by itself, with status 1 (not everything was stored); a program held
# by a box would never end.
check_ended() {
  program_ended "the program to end by itself after $1"
  [[ $ended_status == 1 ]] || fail "$1: the program ended with status $ended_status"
}

step "a list with a long timer"
store_breathe_list 600

for how in SIGTERM --quit; do
  step "$how on a full disk: no box, a line per failure, one notification"
  free_disk
  start_program
  launch_evening
  mark_output
  notified=$(notifications)
  fill_disk
  asked_at=$(date +%s%N)
  if [[ $how == SIGTERM ]]; then
    kill -TERM "$program_pid"
  else
    run_cli --quit
    [[ $status == 0 && -z "$err" ]] || fail "--quit: status $status, $err"
  fi
  check_ended "$how"
  echo "$how: ended $((($(date +%s%N) - asked_at) / 1000000)) ms after it was asked"
  check_failure_lines "$how"
  wait_for 100 bash -c "(( \$(grep -c '\"Some of your data could not be saved.\"' '$work/notify.log') == $notified + 1 ))" ||
    fail "$how: no notification of what was not stored"
  (( $(notifications) == notified + 1 )) || fail "$how: more than one notification"
  gone '^Application Error$' || fail "$how: a box was left"
  shot "$how-ended"
done

step "--stop on a full disk is answered at once; the box follows"
free_disk
start_program
launch_evening
fill_disk
started_at=$(date +%s%N)
run_cli --stop
took=$((($(date +%s%N) - started_at) / 1000000))
[[ $status == 1 ]] || fail "--stop: status $status, $err"
[[ "$err" == "Unable to save session data."$'\n'"File: $data/Content.sdb"$'\n'"Reason: "* ]] ||
  fail "--stop printed: $err"
# A reply that waited for the box would have been the client's timeout.
echo "--stop answered in $took ms"
wait_for 50 window '^Application Error$' || fail "no box after the answer"
box=$(window '^Application Error$')
wait_for 50 painted "$box" || fail "the box was not drawn"
shot "stop-box-after-the-answer"
[[ "$(sql 'select count(*) from tb_session;')" == 0 ]] || fail "a session was stored on a full disk"
answer "$box" || fail "the box did not close"
running || fail "the program ended after the box"
mark_output
kill -TERM "$program_pid"
check_ended "SIGTERM after --stop"

step "the frame's Exit on a full disk: one box of every failure, then the end"
free_disk
start_program
launch_evening
mark_output
fill_disk
frame_menu a x
wait_for 50 window '^Terminate Session\?$' || fail "no question before the exit"
answer "$(window '^Terminate Session\?$')" || fail "the question did not take Yes"
wait_for 50 window '^Application Error$' || fail "the exit showed no box"
box=$(window '^Application Error$')
wait_for 50 painted "$box" || fail "the box was not drawn"
shot "exit-one-box"
check_failure_lines "the frame's Exit"
answer "$box" || fail "the box did not close"
check_ended "the frame's Exit"
free_disk
check_program_log
echo "PASS (screenshots in $artefacts)"
