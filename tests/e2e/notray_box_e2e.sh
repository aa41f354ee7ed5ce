#!/usr/bin/env bash
# A desktop with no tray, no StatusNotifierWatcher and no notification
# server, under openbox: the first close of the main frame tells how to bring
# it back in a box of the program's own, shown before the frame is
# minimised; the next close shows none. Every process started here is ended
# by its id.
#
#   notray_box_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
no_notification_server=1
start_desktop 1280x800
start_window_manager
! has_owner org.kde.StatusNotifierWatcher || fail "a StatusNotifierWatcher is on the bus"
start_program

title='^Quillmark Is Still Running$'
wm_state() { xprop -id "$frame" WM_STATE | grep -q "$1"; }
close_frame() {
  focus "$frame"
  xdotool key alt+F4
}

step "the first close: a box says how to bring the window back"
close_frame
wait_for 100 window "$title" || fail "no box at the first close without a tray"
box=$(window "$title")
wm_state Normal || fail "the frame was minimised before the box was answered"
wait_for 50 painted "$box" || fail "the box was not drawn"
shot "01-box"
focus "$box"
xdotool key Return
wait_for 50 no_window --onlyvisible --name "$title" || fail "the box did not close"
wait_for 100 wm_state Iconic || fail "the frame was not minimised once the box was answered"

step "the second close: minimised at once, no box"
"$program" --show || fail "--show failed"
wait_for 100 wm_state Normal || fail "--show did not bring the frame back"
close_frame
# A box would hold the frame on screen until answered.
wait_for 100 wm_state Iconic || fail "the second close did not minimise the frame"
no_window --onlyvisible --name "$title" || fail "the box came again at the second close"
stop_program
check_program_log
