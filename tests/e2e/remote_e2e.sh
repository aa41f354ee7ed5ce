#!/usr/bin/env bash
# The running copy driven from outside, on a private session bus: the command
# line without a copy (and without a display), --launch starting the
# program, every method and property through gdbus, every option against
# the running copy with its effect read back from the database and the
# windows, the errors, the PropertiesChanged signal at an activity change, a
# dialog that refuses commands, a refused second copy bringing the first
# forward, --quit storing the running session, and --launch of a list that
# does not exist. Every process started here is ended by its id.
#
#   remote_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2/remote
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager

gone() { ! window "$1"; }
# The command line as a script or a desktop shortcut runs it: without a
# display, from another folder. Sets $out, $err and $status.
run_cli() {
  status=0
  (cd / && env -u DISPLAY "$program" "$@") >"$work/cli.out" 2>"$work/cli.err" || status=$?
  out=$(cat "$work/cli.out")
  err=$(cat "$work/cli.err")
}
# expect STATUS STDOUT STDERR -- ARGS...
expect_cli() {
  local want_status=$1 want_out=$2 want_err=$3
  shift 4
  run_cli "$@"
  [[ $status == "$want_status" && "$out" == "$want_out" && "$err" == "$want_err" ]] ||
    fail "quillmark $*: status $status (want $want_status), stdout '$out' (want '$want_out'), stderr '$err' (want '$want_err')"
}
bus() {
  gdbus call --session --dest org.quillmark.Quillmark --object-path /org/quillmark/Quillmark \
    --method "$@"
}
prop() { bus org.freedesktop.DBus.Properties.Get org.quillmark.Quillmark1 "$1"; }
index_is() { [[ "$(prop ActivityIndex)" == "(<$1>,)" ]]; }
visits() { sql 'select count(*) from tb_session_metrics;'; }
sessions() { sql 'select count(*) from tb_session;'; }

step "the command line with no copy running"
not_running="Quillmark is not running."
for option in --pause --next --previous --restart --complete --stop --show --quit --status \
  --next-reminder; do
  expect_cli 1 "" "$not_running" -- "$option"
done
usage="Try 'quillmark --help'."
# case: arguments | the first line on stderr
while IFS='|' read -r args expected; do
  read -r -a argv <<<"$args"
  expect_cli 2 "" "quillmark: $expected
$usage" -- "${argv[@]}"
done <<'CASES'
--launch|option '--launch' needs the name of a list
--launch=|option '--launch' needs the name of a list
--paws|unknown option '--paws'
Morning|unexpected argument 'Morning'
--pause --next|one option at a time: '--pause' and '--next'
--stop=now|option '--stop' takes no value
CASES
expect_cli 2 "" "quillmark: the list name is not valid UTF-8 text
$usage" -- --launch $'Morning\xff'
run_cli --help
[[ $status == 0 && "$out" == *"--launch NAME"* && "$out" == *"--status"* ]] || fail "--help: $out"
expect_cli 0 "Quillmark 3" "" -- --version
[[ ! -e "$data" ]] || fail "the command line made the per-user folder"

step "lists to launch"
start_program
stop_program
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
       ('Morning Routine','11111111-2222-3333-4444-555555555555',''),
       ('Empty','11111111-2222-3333-4444-666666666666','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('1','AAAAAAAA-0000-0000-0000-000000000001','11111111-2222-3333-4444-555555555555',
        'Take My Vitamins','0','fg_color:255,255,255,255|bg_color:8,120,40,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000002','11111111-2222-3333-4444-555555555555',
        'Stretching','600','fg_color:255,255,255,255|bg_color:160,40,8,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000003','11111111-2222-3333-4444-555555555555',
        'Reading','900','fg_color:255,255,255,255|bg_color:8,40,160,255|');
     insert into quillmark_schedule (c_list_guid,c_days,c_time,c_kind) VALUES
       ('11111111-2222-3333-4444-555555555555','mon,tue,wed,thu,fri,sat,sun','07:00','start');"

step "--launch with no copy running starts the program and the session"
(cd "$root" && exec "$program" --launch "Morning Routine") >>"$work/program.log" 2>&1 &
program_pid=$!
started+=($program_pid)
wait_for 100 window '^Morning Routine$' || fail "the display did not appear"
display=$(window '^Morning Routine$')
frame=$(window '^Quillmark$') || fail "no main frame"
wait_for 50 has_owner org.quillmark.Quillmark || fail "the program did not take its bus name"
wait_for 50 painted "$display" || fail "the display was not drawn"
shot "01-launched-from-the-command-line"

step "the interface as introspected"
gdbus introspect --session --dest org.quillmark.Quillmark --object-path /org/quillmark/Quillmark \
  >"$work/introspect.txt"
for member in "Launch(in  s list_name)" "TogglePause()" "Next()" "Previous()" "Restart()" \
  "MarkCompleted()" "Stop()" "ShowMainWindow()" "ShowDisplay(in  b shown)" "Quit()" \
  "readonly b Running" "readonly s ListName" "readonly s ActivityName" "readonly b Paused" \
  "readonly b AwaitingCompletion" "readonly i SecondsLeft" "readonly i ActivityIndex" "readonly i ActivityCount" \
  "readonly (ss) NextReminder" "readonly x EndsAt"; do
  grep -qF "$member" "$work/introspect.txt" || fail "the interface lacks $member"
done

gdbus monitor --session --dest org.quillmark.Quillmark --object-path /org/quillmark/Quillmark \
  >"$work/signals.log" 2>&1 &
started+=($!)
wait_for 50 grep -q "Monitoring signals" "$work/signals.log" || fail "gdbus monitor did not start"

step "the properties of the session"
bus org.freedesktop.DBus.Properties.GetAll org.quillmark.Quillmark1 >"$work/all.txt"
for pair in "'Running': <true>" "'ListName': <'Morning Routine'>" \
  "'ActivityName': <'Take My Vitamins'>" "'Paused': <false>" "'AwaitingCompletion': <true>" \
  "'SecondsLeft': <0>" \
  "'ActivityIndex': <0>" "'ActivityCount': <3>"; do
  grep -qF "$pair" "$work/all.txt" || fail "GetAll lacks $pair: $(cat "$work/all.txt")"
done
expect_cli 0 "Morning Routine: Take My Vitamins, waiting to be marked completed (activity 1 of 3)" \
  "" -- --status

step "the next reminder of the stored schedule"
grep -qE "'NextReminder': <\('Morning Routine', '[0-9]{4}-[0-9]{2}-[0-9]{2}T07:00:00[+-][0-9]{2}:[0-9]{2}'\)>" \
  "$work/all.txt" || fail "GetAll lacks the next reminder: $(cat "$work/all.txt")"
run_cli --next-reminder
[[ $status == 0 && "$out" =~ ^"Next: Morning Routine at "[0-9]{4}-[0-9]{2}-[0-9]{2}" 07:00"$ ]] ||
  fail "--next-reminder: status $status, '$out', '$err'"

step "commands not available now, and lists that do not exist"
expect_cli 1 "" "A reminder cannot be paused: mark it completed or move on." -- --pause
expect_cli 1 "" "A reminder cannot be restarted: mark it completed or move on." -- --restart
expect_cli 1 "" "The first activity has no previous activity." -- --previous
expect_cli 1 "" "A session is already running: stop it first." -- --launch "Morning Routine"
# case: the bus method | its argument ('-' for none) | the error it returns
while IFS='|' read -r method argument expected; do
  argv=("org.quillmark.Quillmark1.$method")
  [[ "$argument" == - ]] || argv+=("$argument")
  if bus "${argv[@]}" >"$work/call.out" 2>"$work/call.err"; then
    fail "$method $argument succeeded"
  fi
  grep -qF "$expected" "$work/call.err" || fail "$method $argument: $(cat "$work/call.err")"
done <<'CASES'
Launch|Nope|org.quillmark.Quillmark1.Error.NoSuchList: There is no list named "Nope".
Launch|''|org.quillmark.Quillmark1.Error.InvalidArgs: No list name was given.
Launch|'Morning Routine'|org.quillmark.Quillmark1.Error.NotAvailable: A session is already running
TogglePause|-|org.quillmark.Quillmark1.Error.NotAvailable: A reminder cannot be paused
Restart|-|org.quillmark.Quillmark1.Error.NotAvailable: A reminder cannot be restarted
Previous|-|org.quillmark.Quillmark1.Error.NotAvailable: The first activity has no previous activity.
ShowDisplay|'yes'|Error
Launch|-|Error
CASES
[[ "$(visits)" == 0 ]] || fail "a refused command recorded a visit"
index_is 0 || fail "a refused command moved the session: $(prop ActivityIndex)"

step "--complete marks the reminder and moves on, with PropertiesChanged"
expect_cli 0 "" "" -- --complete
wait_for 50 bash -c "[[ \$(sqlite3 '$data/Content.sdb' 'select count(*) from tb_session_metrics;') == 1 ]]" ||
  fail "the completed reminder is not stored"
[[ "$(sql 'select c_name_activity || "=" || c_percent_completed from tb_session_metrics;')" == \
  "Take My Vitamins=100" ]] || fail "stored: $(sql 'select * from tb_session_metrics;')"
changed_to_stretching() {
  grep "PropertiesChanged" "$work/signals.log" |
    grep -F "'ActivityName': <'Stretching'>" | grep -F "'AwaitingCompletion': <false>" |
    grep -qF "'ActivityIndex': <1>"
}
wait_for 50 changed_to_stretching || fail "no PropertiesChanged for the activity: $(cat "$work/signals.log")"
grep -q "SecondsLeft" "$work/signals.log" && fail "the time left was signalled"

step "EndsAt: now, the time left and Reading's 900 seconds"
grep "PropertiesChanged" "$work/signals.log" | grep -F "'ActivityIndex': <1>" | grep -q "'EndsAt': <int64 " ||
  fail "the end moved with the reminder completed, unsignalled: $(cat "$work/signals.log")"
before=$(date +%s)
ends=$(prop EndsAt | sed -E 's/.*int64 ([0-9]+).*/\1/')
left=$(prop SecondsLeft | tr -dc 0-9)
after=$(date +%s)
(( ends - left - 900 >= before - 1 && ends - left - 900 <= after + 1 )) ||
  fail "EndsAt is $ends, with $left left between $before and $after"

step "--pause and TogglePause pause and resume the timer"
expect_cli 0 "" "" -- --pause
[[ "$(prop Paused)" == "(<true>,)" ]] || fail "not paused after --pause"
wait_for 50 grep -qF "'Paused': <true>" "$work/signals.log" || fail "no PropertiesChanged for the pause"
wait_for 50 painted "$display" || fail "the display was not drawn"
shot "02-paused"
run_cli --status
paused_line='^Morning Routine: Stretching, 00:(09:[0-5][0-9]|10:00) left, paused \(activity 2 of 3\)$'
[[ $status == 0 && "$out" =~ $paused_line ]] ||
  fail "--status while paused: $out"
bus org.quillmark.Quillmark1.TogglePause >/dev/null
[[ "$(prop Paused)" == "(<false>,)" ]] || fail "still paused after TogglePause"
seconds=$(prop SecondsLeft | tr -dc 0-9)
(( seconds > 500 && seconds <= 600 )) || fail "SecondsLeft is $seconds"

step "--next, --previous, --restart, Next, Previous and Restart"
expect_cli 0 "" "" -- --next
index_is 2 || fail "--next did not move on: $(prop ActivityIndex)"
expect_cli 0 "" "" -- --previous
index_is 1 || fail "--previous did not go back"
expect_cli 0 "" "" -- --restart
bus org.quillmark.Quillmark1.Next >/dev/null
bus org.quillmark.Quillmark1.Restart >/dev/null
bus org.quillmark.Quillmark1.Previous >/dev/null
index_is 1 || fail "Next then Previous did not come back: $(prop ActivityIndex)"
# Every leaving and every restart records a visit: the reminder, Stretching
# left by --next, Reading by --previous, Stretching by --restart and Next,
# Reading by Restart and Previous.
wait_for 50 bash -c "[[ \$(sqlite3 '$data/Content.sdb' 'select count(*) from tb_session_metrics;') == 7 ]]" ||
  fail "the visits stored: $(visits)"
[[ "$(sessions)" == 1 ]] || fail "the running session is not stored as one session"

step "ShowDisplay hides and shows the display"
bus org.quillmark.Quillmark1.ShowDisplay false >/dev/null
wait_for 50 gone '^Morning Routine$' || fail "ShowDisplay false left the display"
bus org.quillmark.Quillmark1.ShowDisplay true >/dev/null
wait_for 50 window '^Morning Routine$' || fail "ShowDisplay true did not show the display"
display=$(window '^Morning Routine$')

step "a dialog open refuses the commands, and the frame comes forward after it"
frame_menu h a
wait_for 50 window '^About Quillmark' || fail "no About window"
about=$(window '^About Quillmark')
dialog_open="Quillmark has a dialog open: answer or close it, then try again."
expect_cli 1 "" "$dialog_open" -- --next
expect_cli 1 "" "$dialog_open" -- --stop
if bus org.quillmark.Quillmark1.TogglePause 2>"$work/call.err"; then fail "TogglePause ran under a dialog"; fi
grep -qF "org.quillmark.Quillmark1.Error.DialogOpen" "$work/call.err" || fail "$(cat "$work/call.err")"
expect_cli 0 "" "" -- --show
index_is 1 || fail "a command ran under the dialog"
wait_for 50 painted "$about" || fail "the About window was not drawn"
shot "03-refused-under-a-dialog"
[[ "$(xdotool getactivewindow)" == "$about" ]] || fail "the About window lost the focus"
focus "$about"
xdotool key Escape
wait_for 50 gone '^About Quillmark' || fail "Escape did not close the About window"
wait_for 30 bash -c "[[ \$(xdotool getactivewindow) == $frame ]]" ||
  fail "the frame did not come forward after the dialog"

step "--stop stores the session and shows its results"
expect_cli 0 "" "" -- --stop
wait_for 50 window '^Session Viewer$' || fail "the session's results did not follow"
wait_for 50 gone '^Morning Routine$' || fail "the display stayed"
[[ "$(prop Running)" == "(<false>,)" ]] || fail "still running after --stop"
wait_for 50 grep -qF "'Running': <false>" "$work/signals.log" || fail "no PropertiesChanged for the stop"
[[ "$(sessions)" == 1 && "$(visits)" == 8 ]] ||
  fail "the stopped session: $(sessions) sessions, $(visits) visits"
wait_for 50 painted "$(window '^Session Viewer$')" || fail "the viewer was not drawn"
shot "04-stopped"
expect_cli 0 "No session is running." "" -- --status
for option in --pause --next --previous --restart --complete --stop; do
  expect_cli 1 "" "No session is running." -- "$option"
done
expect_cli 1 "" "There is no list named \"Nope\"." -- --launch Nope
expect_cli 1 "" "The list \"Empty\" has no activities to launch." -- --launch Empty

# Closing the main frame hides it.
hide_frame() {
  focus "$frame"
  xdotool key alt+F4
  wait_for 50 gone '^Quillmark$' || fail "the frame did not hide"
}

step "--show brings back a hidden main frame"
hide_frame
expect_cli 0 "" "" -- --show
wait_for 50 window '^Quillmark$' || fail "--show did not show the frame"

step "a refused second copy brings the running one's frame forward"
hide_frame
(cd "$root" && exec "$program") >"$work/second.log" 2>&1 &
second=$!
started+=($second)
wait_for 100 window '^Application Error$' || fail "the second copy showed no refusal"
xdotool windowfocus --sync "$(window '^Application Error$')" key Return
wait_for 50 bash -c "! kill -0 $second" || fail "the refused copy did not end"
wait_for 50 window '^Quillmark$' || fail "the running copy's frame did not come forward"
shot "05-frame-forward"

step "Launch through the bus, then --quit stores the session without a question"
bus org.quillmark.Quillmark1.Launch "Morning Routine" >/dev/null
wait_for 50 window '^Morning Routine$' || fail "Launch showed no display"
expect_cli 0 "" "" -- --complete
expect_cli 0 "" "" -- --quit
program_ended "the program to end after --quit"
[[ $ended_status == 0 ]] || fail "the program ended with status $ended_status after --quit"
[[ "$(sessions)" == 2 ]] || fail "the session running at --quit is not stored"
quit_visits="select group_concat(c_name_activity) from (select c_name_activity
  from tb_session_metrics where c_guid_session =
  (select c_guid_session from tb_session_metrics order by rowid desc limit 1) order by rowid);"
[[ "$(sql "$quit_visits")" == "Take My Vitamins,Stretching" ]] ||
  fail "the quit session's visits: $(sql "$quit_visits")"
has_owner org.quillmark.Quillmark && fail "the bus name outlived the program"
expect_cli 1 "" "$not_running" -- --status

step "--launch of a list that does not exist starts the program and says so"
(cd "$root" && exec "$program" --launch Nope) >>"$work/program.log" 2>&1 &
program_pid=$!
started+=($program_pid)
wait_for 100 window '^Application Error$' || fail "no message for the missing list"
box=$(window '^Application Error$')
wait_for 50 painted "$box" || fail "the message was not drawn"
shot "06-no-such-list-at-start"
grep -qxF 'There is no list named "Nope".' "$work/program.log" ||
  fail "the missing list was not told on stderr"
focus "$box"
xdotool key Return
wait_for 50 gone '^Application Error$' || fail "the message did not close"
window '^Quillmark$' >/dev/null || fail "the program did not go on running"
expect_cli 0 "No session is running." "" -- --status
expect_cli 0 "" "" -- --quit
program_ended "the program to end after --quit"
[[ $ended_status == 0 ]] || fail "the program ended with status $ended_status after --quit"

check_program_log
echo "PASS (screenshots in $artefacts)"
