#!/usr/bin/env bash
# A desktop without a notification server: a session's timers end, and their
# completion is shown in the session viewer; the program's output has one
# plain line about it over the whole run and none of the toolkit's debug
# lines. Every process started here is ended by its id.
#
#   notify_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
no_notification_server=1
start_desktop 1280x800
start_focus_reader
store_breathe_list 2
start_program

viewer_notice() {
  ask_focus centre 30 'Session Viewer|label|Activity: "Breathe" Complete!' >/dev/null ||
    fail "the session viewer does not show the completion"
}

step "a session ends: its completion is in the session viewer"
launch Evening
wait_for 80 no_window --onlyvisible --name '^Evening$' || fail "the session did not end"
wait_for 50 window '^Session Viewer$' || fail "the session's results are not shown"
viewer_notice
wait_for 50 painted "$(window '^Session Viewer$')" || fail "the session viewer was not drawn"
shot "01-completion-in-viewer"

step "a second session: its completion too, and still one line"
click_control "Session Viewer" "push button" Close
wait_for 50 no_window --onlyvisible --name '^Session Viewer$' ||
  fail "the session viewer did not close"
launch Evening
wait_for 80 no_window --onlyvisible --name '^Evening$' || fail "the second session did not end"
wait_for 50 window '^Session Viewer$' || fail "the second session's results are not shown"
viewer_notice
stop_program

step "the program's output"
! grep -n 'Debug:' "$work/program.log" || fail "the toolkit's debug lines reached the output"
told=$(grep -c '^Quillmark: no notification server; notifications are shown in the program.s windows$' \
  "$work/program.log" || true)
[[ $told -eq 1 ]] || fail "the missing notification server was told $told times"
check_program_log
