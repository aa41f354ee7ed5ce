#!/usr/bin/env bash
# Overtime and a minute more as a user meets them, on a private desktop and
# session bus: a list that counts overtime launched from the command line, a
# timer that runs out and counts up (the Overtime property signalled once
# each way), the + key giving it a fresh minute, --add-minute on the next
# timer, and the stored visits of their real length read from the database;
# then, in the dark theme, Count Overtime turned off from the display's menu
# by the keyboard, stored with the list. Every process started here is
# ended by its id.
#
#   overtime_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2/overtime
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager

run_cli() {
  status=0
  (cd / && env -u DISPLAY "$program" "$@") >"$work/cli.out" 2>"$work/cli.err" || status=$?
  out=$(cat "$work/cli.out")
  err=$(cat "$work/cli.err")
}
cli() {
  run_cli "$@"
  [[ $status == 0 ]] || fail "quillmark $*: status $status, '$out', '$err'"
}
bus() {
  gdbus call --session --dest org.quillmark.Quillmark --object-path /org/quillmark/Quillmark \
    --method "$@"
}
prop() { bus org.freedesktop.DBus.Properties.Get org.quillmark.Quillmark1 "$1"; }
overtime_is() { [[ "$(prop Overtime)" == "(<$1>,)" ]]; }
seconds_left() { prop SecondsLeft | tr -dc 0-9; }
index_is() { [[ "$(prop ActivityIndex)" == "(<$1>,)" ]]; }
now_ns() { date +%s%N; }
signals() { grep -c "'Overtime': <$1>" "$work/signals.log" || true; }
# Launches the list with the bus watched, in the environment given before it.
launch_sprint() {
  (cd "$root" && exec env "$@" "$program" --launch Sprint) >>"$work/program.log" 2>&1 &
  program_pid=$!
  started+=($program_pid)
  wait_for 100 window '^Sprint$' || fail "the display did not appear"
  display=$(window '^Sprint$')
  wait_for 100 has_owner org.quillmark.Quillmark || fail "the program did not take its bus name"
  : >"$work/signals.log"
  gdbus monitor --session --dest org.quillmark.Quillmark --object-path /org/quillmark/Quillmark \
    >"$work/signals.log" 2>&1 &
  started+=($!)
  wait_for 50 grep -q "Monitoring signals" "$work/signals.log" || fail "gdbus monitor did not start"
  # The reminder first waits for us: the timer after it starts when told.
  [[ "$(prop AwaitingCompletion)" == "(<true>,)" ]] || fail "the session did not wait on Ready"
}

step "a list that counts overtime"
start_program
stop_program
list=51515151-0000-0000-0000-000000000001
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES ('Sprint','$list','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('1','51515151-0000-0000-0000-00000000000A','$list','Ready','0',
        'fg_color:255,255,255,255|bg_color:60,60,60,255|'),
       ('0','51515151-0000-0000-0000-00000000000B','$list','Stretching','3',
        'fg_color:255,255,255,255|bg_color:160,40,8,255|'),
       ('0','51515151-0000-0000-0000-00000000000C','$list','Reading','30',
        'fg_color:255,255,255,255|bg_color:8,40,160,255|');
     insert into quillmark_list_options (c_list_guid,c_name,c_value) VALUES
       ('$list','count_overtime','true');"

step "the timer runs out and counts up"
launch_sprint
gdbus introspect --session --dest org.quillmark.Quillmark --object-path /org/quillmark/Quillmark \
  >"$work/introspect.txt"
for member in "AddMinute()" "readonly b Overtime"; do
  grep -qF "$member" "$work/introspect.txt" || fail "the interface lacks $member"
done
overtime_is false || fail "overtime before any timer ran"
a_start=$(now_ns)
cli --complete
b_start=$(now_ns)
wait_for 300 overtime_is true || fail "Stretching did not go into overtime: $(prop ActivityIndex)"
index_is 1 || fail "the session moved on from the timer that ran out"
# Three seconds over at least, however long a call takes on a loaded machine.
counted_over() {
  run_cli --status
  [[ "$out" =~ ^"Sprint: Stretching, +"([0-9]+):([0-9]{2})" overtime, running (activity 2 of 3)"$ ]] &&
    ((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]} >= 3))
}
wait_for 300 counted_over || fail "--status in overtime: '$out'"
[[ "$(seconds_left)" == 0 ]] || fail "SecondsLeft in overtime is $(seconds_left)"
wait_for 50 painted "$display" || fail "the display was not drawn"
shot "01-overtime"

step "the + key gives the timer a fresh minute"
focus "$display"
xdotool key plus
wait_for 100 overtime_is false || fail "the + key did not end the overtime"
left=$(seconds_left)
(( left >= 20 && left <= 60 )) || fail "SecondsLeft after + is $left: not a fresh minute"
wait_for 50 painted "$display" || fail "the display was not drawn"
shot "02-a-fresh-minute"
wait_for 50 bash -c "(( \$(grep -c \"'Overtime': <false>\" '$work/signals.log') == 1 ))" ||
  fail "no PropertiesChanged for the end of the overtime: $(cat "$work/signals.log")"
[[ "$(signals true)" == 1 ]] || fail "Overtime true signalled $(signals true) times"

step "--next ends the visit when the user moved on"
c_stop=$(now_ns)
cli --next
d_stop=$(now_ns)
index_is 2 || fail "--next did not move on: $(prop ActivityIndex)"

step "--add-minute on the next timer"
e_start=$c_stop
f_start=$d_stop
cli --add-minute
left=$(seconds_left)
(( left > 60 && left <= 90 )) || fail "SecondsLeft after --add-minute is $left"
wait_for 300 bash -c "(( \$(gdbus call --session --dest org.quillmark.Quillmark \
  --object-path /org/quillmark/Quillmark --method org.freedesktop.DBus.Properties.Get \
  org.quillmark.Quillmark1 SecondsLeft | tr -dc 0-9) <= $((left - 2)) ))" ||
  fail "the minute more did not run"
g_stop=$(now_ns)
cli --next  # the last activity: the session finishes
h_stop=$(now_ns)
[[ "$(prop Running)" == "(<false>,)" ]] || fail "the session did not finish"

step "the stored visits are of their real length"
visits=$(sql "select c_name_activity || '|' || c_percent_completed || '|' ||
                     (strftime('%s',c_dt_stopped) - strftime('%s',c_dt_started))
              from tb_session_metrics order by rowid;")
mapfile -t rows <<<"$visits"
(( ${#rows[@]} == 3 )) || fail "stored visits: $visits"
[[ "${rows[0]}" == "Ready|100|"* ]] || fail "the reminder's visit: ${rows[0]}"
# LENGTH within what the clocks around its start and stop allow, a second
# either way for the stored texts' whole seconds.
within() {
  local length=$1 earliest_start=$2 latest_start=$3 earliest_stop=$4 latest_stop=$5
  local shortest=$(((earliest_stop - latest_start) / 1000000000 - 1))
  local longest=$(((latest_stop - earliest_start) / 1000000000 + 2))
  ((length >= shortest && length <= longest)) ||
    fail "a visit of $length s, not within $shortest to $longest s"
}
IFS='|' read -r name percent length <<<"${rows[1]}"
[[ $name == Stretching && $percent == 100 ]] || fail "Stretching's visit: ${rows[1]}"
((length >= 6)) || fail "Stretching's visit lasts $length s: not its overtime too"
within "$length" "$a_start" "$b_start" "$c_stop" "$d_stop"
IFS='|' read -r name percent length <<<"${rows[2]}"
[[ $name == Reading ]] || fail "Reading's visit: ${rows[2]}"
awk -v p="$percent" 'BEGIN { exit !(p > 0 && p < 100) }' || fail "Reading, cut short, stored $percent %"
within "$length" "$e_start" "$f_start" "$g_stop" "$h_stop"
[[ "$(sql "select group_concat(c_duration) from tb_activity where c_parent_guid='$list';")" == \
  "0,3,30" ]] || fail "the planned durations changed: $(sql 'select * from tb_activity;')"
[[ "$(signals true)" == 1 && "$(signals false)" == 1 ]] ||
  fail "Overtime signalled $(signals true) and $(signals false) times: $(cat "$work/signals.log")"
stop_program

step "dark: Count Overtime turned off from the display's menu"
start_focus_reader  # the menu's item read through AT-SPI
launch_sprint GTK_THEME=Adwaita:dark
cli --complete
wait_for 300 overtime_is true || fail "Stretching did not go into overtime in the dark theme"
wait_for 50 painted "$display" || fail "the display was not drawn"
shot "03-overtime-dark"
focus "$display"
xdotool key Menu
said=$(ask_focus item 30 "check menu item|Count Overtime") || fail "the menu's item: $said"
[[ "$said" == enabled* ]] || fail "Count Overtime reads '$said'"
shot "04-menu-dark"
xdotool key o
wait_for 100 bash -c "[[ \$(sqlite3 -cmd '.timeout 10000' '$data/Content.sdb' \
  'select count(*) from quillmark_list_options;') == 0 ]]" ||
  fail "Count Overtime was not turned off in the list: $(sql 'select * from quillmark_list_options;')"
wait_for 100 index_is 2 || fail "turned off in overtime, the timer did not move on"
overtime_is false || fail "still in overtime"
cli --stop
stop_program
check_program_log
echo "PASS"
