#!/usr/bin/env bash
# A session whose program is killed (kill -9, as a crash or a power cut would
# end it) keeps the visits it had finished: runs a list of two reminders and
# a long timer, finishes both reminders, kills the program, starts it again
# and checks the history in the database and in the session selector. Every
# process started here is ended by its id.
#
#   killed_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2/killed
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_focus_reader

step "a list of two reminders and a ten-minute timer"
start_program
stop_program
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
       ('Morning Routine','11111111-2222-3333-4444-555555555555','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('1','AAAAAAAA-0000-0000-0000-000000000001','11111111-2222-3333-4444-555555555555',
        'Take My Vitamins','0','fg_color:255,255,255,255|bg_color:8,120,40,255|'),
       ('1','AAAAAAAA-0000-0000-0000-000000000002','11111111-2222-3333-4444-555555555555',
        'Drink Water','0','fg_color:255,255,255,255|bg_color:8,40,160,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000003','11111111-2222-3333-4444-555555555555',
        'Stretching','600','fg_color:255,255,255,255|bg_color:160,40,8,255|');"
start_program
shot "01-list"

step "launch, finish both reminders"
launch "Morning Routine"
visits() { sql 'select count(*) from tb_session_metrics;'; }
for n in 1 2; do
  xdotool windowfocus --sync "$display" key Return
  wait_for 50 bash -c "[[ \$(sqlite3 '$data/Content.sdb' 'select count(*) from tb_session_metrics;') == $n ]]" ||
    fail "visit $n is not stored while the session runs (stored: $(visits))"
done
shot "02-timer-running"

step "kill -9 in the middle of the timer"
kill -KILL "$program_pid"
program_ended "the program to end after SIGKILL"
[[ "$(sql 'select count(*) from tb_session;')" == 1 ]] || fail "the killed session is not stored"
[[ "$(sql 'select c_name_activity || "=" || c_percent_completed from tb_session_metrics order by rowid;' |
  tr '\n' ' ')" == "Take My Vitamins=100 Drink Water=100 " ]] ||
  fail "stored visits: $(sql 'select * from tb_session_metrics;' | tr '\n' ' ')"
[[ -n "$(sql "select c_dt_started from tb_session where c_dt_started != '';")" ]] ||
  fail "the session has no start, so the selector would not list it"

step "the next start shows the killed session in the session selector"
start_program
[[ "$(sql 'select count(*) from tb_session_metrics;')" == 2 ]] || fail "the restart changed the history"
frame_menu v s
wait_for 50 window '^Session Viewer$' || fail "the session viewer did not open"
viewer=$(window '^Session Viewer$')
click_control "Session Viewer" "push button" "Select Session"
wait_for 50 window '^Session Selector$' || fail "the session selector did not open"
selector=$(window '^Session Selector$')
wait_for 50 painted "$selector" || fail "the selector was not drawn"
shot "03-selector"
# The keyboard starts in the filter field; Down goes to the first row and
# Enter views it, which ends the selector (with no row it stays open).
focus "$selector"
expect_focus 'text:Filter' "in the selector, the focus"
xdotool key Down
expect_focus 'list item:*, Morning Routine, *' "after Down in the filter, the focus"
xdotool key Return
wait_for 50 no_window --onlyvisible --name '^Session Selector$' ||
  fail "the selector lists no session to view"
wait_for 50 painted "$viewer" || fail "the viewer was not drawn"
shot "04-viewer"
stop_program
check_program_log
echo "PASS (screenshots in $artefacts)"
