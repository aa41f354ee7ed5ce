#!/usr/bin/env bash
# Starts the built program as a user would, from its folder, on a desktop of
# its own: a private X server, session bus, notification daemon and
# PulseAudio null sink, with HOME and the XDG folders in a temporary folder.
# Drives it with xdotool through a first start, a refused second copy, a new
# list with a reminder and a 3-second timer, a session that ends by itself,
# a session ended by SIGTERM, and a restart. Screenshots of each step are
# kept in the artefact folder. Every process started here is ended by its id.
#
#   program_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_focus_reader

step "first start creates the per-user folder and its files"
[[ ! -e "$data" ]] || fail "the per-user folder exists before the first start"
start_program
[[ "$(stat -c %a "$data")" == 700 ]] || fail "the per-user folder's mode is $(stat -c %a "$data")"
wait_for 50 test -s "$data/Settings.xml" || fail "no Settings.xml"
wait_for 50 test -s "$data/Content.sdb" || fail "no Content.sdb"
shot "01-first-start"

step "a second copy is refused"
wait_files_quiet
before=$(per_user_listing)
(cd "$root" && exec "$program") >"$work/second.log" 2>&1 &
second=$!
started+=($second)
wait_for 100 window '^Application Error$' || fail "the second copy showed no refusal"
refusal=$(window '^Application Error$')
shot "02-second-copy-refused"
xdotool windowfocus --sync "$refusal" key Return
wait_for 50 bash -c "! kill -0 $second" || fail "the refused copy did not end"
[[ $(count_windows --onlyvisible --name '^Quillmark$') -eq 1 ]] ||
  fail "the refused copy made a window"
[[ "$before" == "$(per_user_listing)" ]] ||
  fail "the refused copy touched the per-user files"

step "a new list with a reminder and a 3-second timer"
press_tool "Add New Activity List"
wait_for 50 window '^Add Activity List\.\.\.$' || fail "no list dialog"
dialog=$(window '^Add Activity List\.\.\.$')
xdotool windowfocus --sync "$dialog" key ctrl+a type "Morning Routine"
shot "03-add-list"
xdotool key Return
wait_for 50 no_window --onlyvisible --name "^Add Activity List" ||
  fail "the list dialog stayed open"
# The dialog is gone before the frame has saved what it answered.
stored_list() { [[ "$(sql 'select c_name from tb_activity_list;')" == "Morning Routine" ]]; }
wait_for 100 stored_list || fail "the list is not stored: $(sql 'select c_name from tb_activity_list;')"

press_tool "Add New Reminder Activity"
wait_for 50 window '^Add Reminder Activity\.\.\.$' || fail "no reminder dialog"
dialog=$(window '^Add Reminder Activity\.\.\.$')
xdotool windowfocus --sync "$dialog" key ctrl+a type "Take My Vitamins"
xdotool key Return
wait_for 50 no_window --onlyvisible --name "^Add Reminder Activity" ||
  fail "the reminder dialog stayed open"

press_tool "Add New Timer Activity"
wait_for 50 window '^Add Timer Activity\.\.\.$' || fail "no timer dialog"
dialog=$(window '^Add Timer Activity\.\.\.$')
xdotool windowfocus --sync "$dialog" key ctrl+a type "Stretching"
# Hours, minutes and seconds follow the name.
xdotool key Tab ctrl+a type 0
xdotool key Tab ctrl+a type 0
xdotool key Tab ctrl+a type 3
shot "04-add-timer"
xdotool key Return
stored_activities() {
  [[ "$(sql 'select c_name || "=" || c_duration from tb_activity order by rowid;' | tr '\n' ' ')" == \
    "Take My Vitamins=0 Stretching=3 " ]]
}
wait_for 50 stored_activities ||
  fail "stored activities: $(sql 'select c_name, c_duration from tb_activity;' | tr '\n' ' ')"
shot "05-list-ready"

step "launch: the display counts down"
parec --latency-msec=20 -d nullsink.monitor --file-format=wav "$work/session.wav" &
recorder=$!
started+=($recorder)
launch "Morning Routine"
wait_for 50 painted "$display" || fail "the display was not drawn"
shot "06-display-reminder"

step "mark the reminder; the timer runs out and the session ends by itself"
xdotool windowfocus --sync "$display" key Return
reminder_stored() { [[ "$(sql 'select count(*) from tb_session_metrics;')" == 1 ]]; }
wait_for 50 reminder_stored || fail "the marked reminder is not stored"
# The timer is short: on a slow machine the session may end before the shot.
wait_for 20 painted "$display" || true
shot "07-display-counting-down"
wait_for 80 no_window --onlyvisible --name '^Morning Routine$' ||
  fail "the session did not end"
wait_for 50 window '^Session Viewer$' || fail "the session's results are not shown"
wait_for 50 painted "$(window '^Session Viewer$')" || fail "the session's results were not drawn"
shot "08-session-results"
kill "$recorder"
wait_ended "$recorder" 30 "the recorder to end" || fail "the recorder did not end"
[[ "$(sql 'select count(*) from tb_session;')" == 1 ]] || fail "the session is not stored"
[[ "$(sql 'select c_name_activity || "=" || c_percent_completed from tb_session_metrics order by rowid;' |
  tr '\n' ' ')" == "Take My Vitamins=100 Stretching=100 " ]] ||
  fail "stored visits: $(sql 'select * from tb_session_metrics;' | tr '\n' ' ')"
wait_for 30 grep -qF 'Activity: "Stretching" Complete!' "$work/notify.log" ||
  { cat "$work/notify.log"; fail "no completion notification reached the bus"; }
grep -q '"Morning Routine"' "$work/notify.log" || fail "the notification's title is not the list"
amplitude=$(sox "$work/session.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
awk -v a="$amplitude" 'BEGIN { exit !(a > 0.05) }' || fail "no sound reached the sink ($amplitude)"

step "SIGTERM mid-session stores that session"
click_control "Session Viewer" "push button" Close
wait_for 50 no_window --onlyvisible --name '^Session Viewer$' ||
  fail "the session viewer did not close"
launch "Morning Routine"
stop_program
[[ "$(sql 'select count(*) from tb_session;')" == 2 ]] || fail "the interrupted session is not stored"
[[ "$(sql 'select count(*) from tb_session_metrics;')" == 3 ]] ||
  fail "the interrupted visit is not stored"

step "restart, under a window manager, shows the lists and the last selected list"
start_window_manager
guid=$(sql 'select c_guid from tb_activity_list;')
grep -q "$guid" "$data/Settings.xml" || fail "the last selected list is not remembered"
start_program
shot "09-restart"
stop_program
check_program_log
echo "PASS (screenshots in $artefacts)"
