#!/usr/bin/env bash
# A desktop with no tray: under openbox, with a notification server, first
# with trayer as an X11 tray, then without any tray and no
# StatusNotifierWatcher. With the tray, closing the main frame hides it and
# tells nothing; without one it is minimised, and only the first close tells,
# in a notification, how to bring it back: not the next close, not after a
# restart. Every process started here is ended by its id.
#
#   notray_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager
! has_owner org.kde.StatusNotifierWatcher || fail "a StatusNotifierWatcher is on the bus"

title="Quillmark Is Still Running"
# The Notify calls seen on the bus whose summary is the notice's title.
notices() { grep -A6 "member=Notify" "$work/notify.log" | grep -cF "string \"$title\"" || true; }
notices_at_least() { [[ $(notices) -ge $1 ]]; }
# Waits until every Notify sent so far has reached the bus's monitor: a
# marker notification of our own, sent after them, is seen.
markers=0
notices_settled() {
  markers=$((markers + 1))
  gdbus call --session --dest org.freedesktop.Notifications \
    --object-path /org/freedesktop/Notifications --method org.freedesktop.Notifications.Notify \
    e2e 0 "" "marker $markers" "" "[]" "{}" 5000 >/dev/null || fail "the marker was not sent"
  wait_for 50 grep -qF "string \"marker $markers\"" "$work/notify.log" ||
    fail "marker $markers did not reach the monitor"
}
close_frame() {
  focus "$frame"
  xdotool key alt+F4
}
wm_state() { xprop -id "$frame" WM_STATE | grep -q "$1"; }
# (The tray icon's window is "quillmark": the title is matched with its case.)
frame_hidden() { ! window '^Quillmark$'; }
show_frame() {
  "$program" --show || fail "--show failed"
  wait_for 100 wm_state Normal || fail "--show did not bring the frame back"
  wait_for 50 window '^Quillmark$' || fail "the frame is not shown after --show"
}

step "with an X11 tray: the close hides the frame and tells nothing"
trayer --edge top --align left --widthtype pixel --width 200 --heighttype pixel --height 32 \
  --SetDockType false --transparent false >"$work/trayer.log" 2>&1 &
trayer_pid=$!
started+=($trayer_pid)
wait_for 50 xdotool search --classname '^trayer$' || fail "the tray host did not start"
start_program
wait_for 100 tray_icon_centre || fail "the tray icon did not appear"
close_frame
wait_for 50 frame_hidden || fail "the frame was not hidden"
notices_settled
[[ $(notices) -eq 0 ]] || fail "the notice was sent while a tray is there"
show_frame
shot "01-with-a-tray"

step "the tray goes: the first close minimises the frame and tells once"
kill "$trayer_pid"
wait_for 50 bash -c "! kill -0 $trayer_pid" || fail "the tray host did not end"
wait_for 50 no_window --classname '^trayer$' || fail "the tray's window stayed"
close_frame
wait_for 100 wm_state Iconic || fail "closing the frame did not minimise it"
wait_for 50 notices_at_least 1 || fail "no notice at the first close without a tray"
grep -A8 "member=Notify" "$work/notify.log" | grep -qF "start Quillmark again from the applications menu" ||
  fail "the notice does not say how to bring the window back"
wait_for 50 painted root || fail "the screen kept changing"
shot "02-notice"
wait_files_quiet
grep -q '<no_tray_notice_shown value="true" />' "$data/Settings.xml" ||
  fail "the settings do not remember the notice"

step "the second close tells nothing"
show_frame
close_frame
wait_for 100 wm_state Iconic || fail "the second close did not minimise the frame"
notices_settled
[[ $(notices) -eq 1 ]] || fail "the notice was sent $(notices) times over two closes"

step "after a restart, a close tells nothing either"
stop_program
start_program
close_frame
wait_for 100 wm_state Iconic || fail "the close after a restart did not minimise the frame"
notices_settled
[[ $(notices) -eq 1 ]] || fail "the notice was sent again after a restart"
stop_program
check_program_log
