#!/usr/bin/env bash
# A list's reminder as the user meets it, under openbox. With a notification
# server that has buttons (fake_notifications.py): the question at the
# schedule's minute with Start, In 5 minutes and Skip today, kept until
# answered; "In 5 minutes" arms an alarm five minutes ahead, armed again
# after a restart (the reminders' own file, 0600); at the next
# rule's minute "Start" launches the list and its session is stored. Without
# a server: the program's own Reminder window comes without taking the focus,
# its buttons are there for a screen reader, and it goes when the list is
# launched from the command line; a reminder missed by a few minutes before
# the start is asked at the start, saying when it was planned, and the bus's
# SkipReminder answers it, and a restart does not ask it again. One an hour
# late, passed while the program was not running, is not asked but told as
# missed on the line under the chooser until the list is started. A list
# that starts by itself shows a countdown with Cancel, then launches. Every
# process started here is ended by its id.
#
#   reminder_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
no_notification_server=1
start_desktop 1280x800
start_window_manager
start_focus_reader
store_breathe_list 2

# "HH:MM" of the local minute that starts at least 5 seconds from now,
# plus $1 minutes.
minute_ahead() {
  local now
  now=$(date +%s)
  date -d "@$(( (now + 5 + 59) / 60 * 60 + $1 * 60 ))" +%H:%M
}
minute_ago() { date -d "@$(( $(date +%s) / 60 * 60 - $1 * 60 ))" +%H:%M; }
# Every day at each of the times given, for the list Evening.
schedule() {
  local rows="delete from quillmark_schedule;" time
  for time in "$@"; do
    rows+="insert into quillmark_schedule values
             ('11111111-2222-3333-4444-555555555555','mon,tue,wed,thu,fri,sat,sun','$time','start');"
  done
  sql "$rows"
}

notices=$work/notices.log
start_notification_server() {
  mkfifo "$work/notices.fifo"
  /usr/bin/python3 "$e2e_here/fake_notifications.py" "$work/notices.fifo" >"$notices" 2>&1 &
  notification_server=$!
  started+=($notification_server)
  exec 8<>"$work/notices.fifo"
  wait_for 100 grep -q '^READY$' "$notices" || fail "the notification server did not start"
}
# The Nth notification whose summary names the list Evening; fails when
# there is none yet.
notified() { grep "^NOTIFY [0-9]* Quillmark 'Evening — " "$notices" | sed -n "${1}p" | grep .; }
# The program's wall-clock alarms (timerfds), as the seconds each has left.
alarms_left() {
  local info
  for info in /proc/"$program_pid"/fdinfo/*; do
    grep -q '^clockid:' "$info" 2>/dev/null || continue
    sed -n 's/^it_value: (\([0-9]*\),.*/\1/p' "$info"
  done
}
snooze_armed() { alarms_left | awk '$1 > 240 && $1 <= 300 { found = 1 } END { exit !found }'; }

step "a server with buttons: the question at the schedule's minute"
start_notification_server
first=$(minute_ahead 0)
second=$(minute_ahead 1)
schedule "$first" "$second"
start_program
wait_for 900 notified 1 || fail "no reminder by $first: $(cat "$notices")"
line=$(notified 1)
echo "$line"
[[ $line == *"'Start it now?' start Start snooze In 5 minutes skip Skip today resident timeout=0" ]] ||
  fail "the reminder is not the question with its buttons, kept until answered: $line"
[[ $line =~ "done by "[0-9]{2}:[0-9]{2} ]] || fail "the reminder does not say when it would end"
id=$(awk '{print $2}' <<<"$line")

step "In 5 minutes: an alarm five minutes ahead"
echo "$id snooze" >&8
wait_for 50 snooze_armed || fail "no alarm five minutes ahead; the alarms' seconds: $(alarms_left | tr '\n' ' ')"
[[ "$(sql 'select count(*) from tb_session;')" == 0 ]] || fail "the snooze started a session"

step "the snooze outlives a restart"
memory=$data/Reminders.state
snooze_kept() { grep -q "^snoozed 11111111-2222-3333-4444-555555555555 " "$memory"; }
wait_for 50 snooze_kept || fail "the snooze is not kept: $(cat "$memory" 2>&1)"
[[ "$(stat -c %a "$memory")" == 600 ]] || fail "others may read the reminders' file"
stop_program
start_program
wait_for 50 snooze_armed || fail "no snooze alarm after the restart: $(alarms_left | tr "\n" " "); $(cat "$memory")"

step "the next rule asks again; Start launches the list and the session is stored"
wait_for 900 notified 2 || fail "no reminder by $second: $(cat "$notices")"
id=$(notified 2 | awk '{print $2}')
echo "$id start" >&8
wait_for 100 window '^Evening$' || { shot fail-start; fail "Start did not launch the list: $(cat "$notices")"; }
shot "01-started-from-the-notification"
session_stored() { [[ "$(sql 'select count(*) from tb_session;')" == 1 ]]; }
wait_for 300 session_stored || fail "the session started from the reminder is not stored"
! snooze_armed || fail "the list's own reminder left its snooze armed"
stop_program
kill "$notification_server"
no_server() { ! has_owner org.freedesktop.Notifications; }
wait_for 50 no_server || fail "the notification server did not end"

step "no server: the program's own window, taking no focus"
schedule "$(minute_ahead 0)"
start_program
focus "$frame"
frame_active() { [[ "$(xdotool getactivewindow)" == "$frame" ]]; }
wait_for 100 frame_active || fail "the frame is not active"
before=$(ask_focus where)
wait_for 900 window '^Reminder$' || fail "no reminder window"
reminder=$(window '^Reminder$')
wait_for 50 painted "$reminder" || fail "the reminder window was not drawn"
shot "02-reminder-window"
ask_focus centre 30 'Reminder|push button|Start' >/dev/null || fail "no Start button for AT-SPI"
ask_focus centre 30 'Reminder|push button|In 5 minutes' >/dev/null || fail "no snooze button"
ask_focus centre 30 'Reminder|push button|Skip today' >/dev/null || fail "no skip button"
frame_active || fail "the reminder window took the focus"
[[ "$(ask_focus where)" == "$before" ]] || fail "the focus moved from '$before'"

step "launched another way, the list's reminder window goes"
"$program" --launch Evening || fail "--launch failed"
wait_for 100 window '^Evening$' || fail "--launch did not start the list"
wait_for 100 no_window --onlyvisible --name '^Reminder$' || fail "the reminder window stayed"
wait_for 300 no_window --onlyvisible --name '^Evening$' || fail "the session did not end"
stop_program

step "missed by three minutes before the start: asked, saying when it was planned"
planned=$(minute_ago 3)
schedule "$planned"
# As if the program last ran before then.
watched_last() { printf 'quillmark-reminders 1\nwatched %s\n' "$1" >"$memory"; }
watched_last $(( $(date +%s) - 600 ))
start_program
wait_for 100 window '^Reminder$' || fail "the missed reminder is not asked"
ask_focus centre 30 "Reminder|label|Start it now? (planned $planned)" >/dev/null ||
  fail "the window does not say it was planned at $planned"
shot "03-missed-reminder"
bus() {
  gdbus call --session --dest org.quillmark.Quillmark --object-path /org/quillmark/Quillmark \
    --method "org.quillmark.Quillmark1.$1" "${@:2}" 2>&1
}
wait_for 100 has_owner org.quillmark.Quillmark || fail "the program is not on the bus"
said=$(bus SnoozeReminder 0) && fail "SnoozeReminder 0 was taken"
[[ $said == *Error.InvalidArgs* ]] || fail "SnoozeReminder 0: $said"
step "SIGTERM with the window open ends the program; the next start asks again"
stop_program
start_program
wait_for 100 window '^Reminder$' || fail "the missed reminder is not asked at the second start"
wait_for 100 has_owner org.quillmark.Quillmark || fail "the program is not on the bus again"
step "the bus answers it: SkipReminder closes the window, then nothing is asked"
bus SkipReminder >/dev/null || fail "SkipReminder was refused"
wait_for 100 no_window --onlyvisible --name '^Reminder$' || fail "the skipped reminder's window stayed"
said=$(bus SkipReminder) && fail "a second SkipReminder was taken"
[[ $said == *Error.NotAvailable*"No reminder is waiting for an answer."* ]] || fail "SkipReminder: $said"
stop_program
start_program
! window '^Reminder$' || fail "a skipped list was asked again after a restart"
stop_program

step "missed while the program was not running: told on the line under the chooser"
# The program last watched two hours ago; the rule's time passed an hour ago.
planned_at=$(( $(date +%s) / 60 * 60 - 3600 ))
planned=$(date -d "@$planned_at" +%H:%M)
schedule "$planned"
watched_last $(( planned_at - 3600 ))
day_word() {  # "" for today, else "yesterday " or "tomorrow "
  case $(date -d "@$1" +%F) in
    "$(date +%F)") echo "today " ;;
    "$(date -d yesterday +%F)") echo "yesterday " ;;
    *) echo "tomorrow " ;;
  esac
}
missed_word=$(day_word "$planned_at"); missed_word=${missed_word#today }
next_line="Next: Evening $(day_word $(( planned_at + 86400 )))at $planned"
# Wide enough for the line to stay one line, as a screen reader reads it.
sed -i 's/<window_main_size_x value="[0-9]*"/<window_main_size_x value="900"/' "$(settings)"
start_program
ask_focus centre 30 "Quillmark|label|Missed: Evening ${missed_word}at $planned · $next_line" \
  >/dev/null || fail "the line does not tell the missed reminder: $(ask_focus where)"
! window '^Reminder$' || fail "a reminder an hour late was asked"
shot "04-missed-on-the-next-line"
"$program" --launch Evening || fail "--launch failed"
ask_focus centre 30 "Quillmark|label|$next_line" >/dev/null ||
  fail "starting the list left the missed reminder on the line"
wait_for 300 no_window --onlyvisible --name '^Evening$' || fail "the session did not end"
stop_program

step "a list that starts by itself: the window counts down, then the list launches"
sql "insert into quillmark_list_options values
       ('11111111-2222-3333-4444-555555555555','start_by_itself','true');"
schedule "$(minute_ahead 0)"
sessions_before=$(sql 'select count(*) from tb_session;')
start_program
wait_for 900 window '^Reminder$' || fail "no notice before the list starts by itself"
ask_focus centre 30 'Reminder|push button|Cancel' >/dev/null || fail "the notice has no Cancel"
shot "05-starts-by-itself"
wait_for 300 window '^Evening$' || fail "the list did not start by itself"
wait_for 100 no_window --onlyvisible --name '^Reminder$' || fail "the notice stayed after the start"
one_more_session() { (($(sql 'select count(*) from tb_session;') > sessions_before)); }
wait_for 300 one_more_session || fail "the session that started by itself is not stored"
stop_program
check_program_log
