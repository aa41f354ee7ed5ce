#!/usr/bin/env bash
# The running copy on its session bus, on a private desktop: stored names
# holding bytes that are no UTF-8 and a NUL leave the program as valid text
# (U+FFFD for each broken piece) through the bus's properties, --status, the
# tray's StatusNotifierItem title and a notification, and stay stored as they
# were; a session bus that restarts on the same socket is connected to again
# and the name owned again, twice in a row, with the running session still
# driven through it. Every process started here is ended by its id.
#
#   bus_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2/bus
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager
start_focus_reader

# Sets $out, $err and $status of the command line, run as a script would.
run_cli() {
  status=0
  (cd / && env -u DISPLAY "$program" "$@") >"$work/cli.out" 2>"$work/cli.err" || status=$?
  out=$(cat "$work/cli.out")
  err=$(cat "$work/cli.err")
}
bus() {
  gdbus call --session --dest org.quillmark.Quillmark --object-path /org/quillmark/Quillmark \
    --method "$@"
}
prop() { bus org.freedesktop.DBus.Properties.Get org.quillmark.Quillmark1 "$1"; }
running() { [[ "$(prop Running)" == "(<true>,)" ]]; }

step "lists whose stored names are broken"
start_program
stop_program
# The list "Morn\xFFing\0!", its timer "Str\xC0\xAFetch\0ing" (an overlong
# "/" and a NUL), a timer of one second "Read\xE2\x82" (cut short at the
# end) and a reminder.
list_hex=4d6f726eff696e670021
stretch_hex=537472c0af6574636800696e67
read_hex=52656164e282
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
       (CAST(X'$list_hex' AS TEXT),'11111111-2222-3333-4444-555555555555','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('0','AAAAAAAA-0000-0000-0000-000000000001','11111111-2222-3333-4444-555555555555',
        CAST(X'$stretch_hex' AS TEXT),'600','fg_color:255,255,255,255|bg_color:160,40,8,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000002','11111111-2222-3333-4444-555555555555',
        CAST(X'$read_hex' AS TEXT),'1','fg_color:255,255,255,255|bg_color:8,40,160,255|'),
       ('1','AAAAAAAA-0000-0000-0000-000000000003','11111111-2222-3333-4444-555555555555',
        'Done','0','fg_color:255,255,255,255|bg_color:8,120,40,255|');"
r=$'\xEF\xBF\xBD'  # U+FFFD
list_shown="Morn${r}ing${r}!"
stretch_shown="Str${r}${r}etch${r}ing"
read_shown="Read${r}"

step "the broken names through the bus, --status and the tray's item"
/usr/bin/python3 "$root/tests/desktop/sni_watcher.py" >"$work/watcher.out" 2>&1 &
watcher=$!
started+=($watcher)
wait_for 300 has_owner org.kde.StatusNotifierWatcher || fail "no StatusNotifierWatcher"
start_program
wait_for 300 has_owner org.quillmark.Quillmark || fail "the program did not take its bus name"
wait_for 300 grep -q REGISTERED "$work/watcher.out" || fail "the tray's item did not register"
read -r item_service item_path < <(grep REGISTERED "$work/watcher.out" | tail -1 | cut -d' ' -f2-)
# The first list is the chosen one: its launcher's "Launch Now".
open_launcher
xdotool windowfocus --sync "$(window '^Customize This Session\.\.\.$')" key Return
wait_for 300 running || fail "the session did not start"
[[ "$(prop ListName)" == "(<'$list_shown'>,)" ]] || fail "ListName: $(prop ListName)"
[[ "$(prop ActivityName)" == "(<'$stretch_shown'>,)" ]] || fail "ActivityName: $(prop ActivityName)"
bus org.freedesktop.DBus.Properties.GetAll org.quillmark.Quillmark1 >"$work/all.txt"
for pair in "'ListName': <'$list_shown'>" "'ActivityName': <'$stretch_shown'>" \
  "'ActivityCount': <3>"; do
  grep -qF "$pair" "$work/all.txt" || fail "GetAll lacks $pair: $(cat "$work/all.txt")"
done
run_cli --status
status_line="^$list_shown: $stretch_shown, 00:(09:[0-5][0-9]|10:00) left, running \\(activity 1 of 3\\)\$"
[[ $status == 0 && "$out" =~ $status_line && -z "$err" ]] ||
  fail "--status: status $status, stdout '$out', stderr '$err'"
title() {
  gdbus call --session --dest "$item_service" --object-path "$item_path" \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Title
}
title_is() { [[ "$(title)" == "(<'Quillmark — $1'>,)" ]]; }
wait_for 50 title_is "$stretch_shown" || fail "the item's title: $(title)"
shot "01-broken-names-running"

step "the notification of a timer with a broken name"
run_cli --next
[[ $status == 0 ]] || fail "--next: $err"
notified() {
  grep -A8 "member=Notify" "$work/notify.log" | grep -qF "string \"$list_shown\"" &&
    grep -A8 "member=Notify" "$work/notify.log" | grep -qF "Activity: \"$read_shown\" Complete!"
}
wait_for 100 notified || fail "no notification with the names made valid: $(cat "$work/notify.log")"
index_is() { [[ "$(prop ActivityIndex)" == "(<$1>,)" ]]; }
wait_for 50 index_is 2 || fail "the short timer did not end: $(prop ActivityIndex)"
run_cli --stop
[[ $status == 0 ]] || fail "--stop: $err"
wait_for 50 window '^Session Viewer$' || fail "the session's results did not follow"
stop_program
kill "$watcher"
wait_ended "$watcher" 30 "the StatusNotifierWatcher to end" || fail "the watcher did not end"

step "the stored names are kept as they were"
[[ "$(sql "select lower(hex(c_name)) from tb_activity_list where c_guid like '%5555';")" == \
  "$list_hex" ]] || fail "the list's name changed: $(sql 'select hex(c_name) from tb_activity_list;')"
[[ "$(sql "select group_concat(lower(hex(c_name))) from (select c_name from tb_activity
         where c_parent_guid like '%5555' order by rowid);")" == "$stretch_hex,$read_hex,446f6e65" ]] ||
  fail "the activities' names changed: $(sql 'select hex(c_name) from tb_activity;')"
[[ "$(sql "select group_concat(lower(hex(c_name_activity))) from (select c_name_activity
         from tb_session_metrics order by rowid);")" == "$stretch_hex,$read_hex,446f6e65" ]] ||
  fail "the visits' names: $(sql 'select hex(c_name_activity) from tb_session_metrics;')"

step "a session bus that restarts is taken up again"
# The accessibility bus ends with the session bus: this copy starts without
# its bridge.
export NO_AT_BRIDGE=1
# Before these restarts no notification is shown and the tray is no
# StatusNotifierItem: both use GLib's shared connection to the bus, and GLib
# ends the program (SIGTERM, an orderly exit) when that connection closes.
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
       ('Plain','11111111-2222-3333-4444-666666666666','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('0','AAAAAAAA-0000-0000-0000-000000000004','11111111-2222-3333-4444-666666666666',
        'Wait','600','fg_color:255,255,255,255|bg_color:160,40,8,255|'),
       ('1','AAAAAAAA-0000-0000-0000-000000000005','11111111-2222-3333-4444-666666666666',
        'Check','0','fg_color:255,255,255,255|bg_color:8,120,40,255|');"
start_program
wait_for 300 has_owner org.quillmark.Quillmark || fail "the program did not take its bus name"
bus org.quillmark.Quillmark1.Launch Plain >/dev/null
wait_for 300 running || fail "the session did not start"
for round in 1 2; do
  restart_bus
  wait_for 300 has_owner org.quillmark.Quillmark ||
    fail "round $round: the name was not owned again on the new bus"
  kill -0 "$program_pid" || fail "round $round: the program ended with the bus"
  run_cli --status
  [[ $status == 0 && "$out" =~ ^Plain:\ Wait,\ 00:(09:[0-5][0-9]|10:00)\ left,\ running ]] ||
    fail "round $round: --status after the restart: status $status, '$out' '$err'"
done
bus org.quillmark.Quillmark1.Next >/dev/null || fail "Next over the new bus"
[[ "$(prop ActivityName)" == "(<'Check'>,)" ]] || fail "after Next: $(prop ActivityName)"
grep -c "the session bus closed" "$work/program.log" | grep -qx 2 ||
  fail "the program did not tell of each closed bus once"
run_cli --quit
[[ $status == 0 ]] || fail "--quit over the new bus: $err"
program_ended "the program to end after --quit"
[[ $ended_status == 0 ]] || fail "the program ended with status $ended_status after --quit"
[[ "$(sql "select count(*) from tb_session_metrics where c_name_activity = 'Wait';")" == 1 ]] ||
  fail "the session driven over the new bus is not stored"

check_program_log
if grep -E 'CRITICAL|WARNING' "$work/watcher.out"; then fail "the bus's other side warned"; fi
echo "PASS (screenshots in $artefacts)"
