#!/usr/bin/env bash
# Stepping away: a private system bus with a fake logind and a fake GNOME
# screensaver on the session bus (fake_away.py). Locking the
# screen pauses the running timer (read back through --status), unlocking
# brings a notification whose Resume and Stop buttons, pressed through the
# notification server, resume and stop; PrepareForSleep does the same, and
# so does the screensaver. An idle desk (the fake GNOME idle monitor) pauses,
# dated back to when the idleness began, and input tells of it. Every process
# started here is ended by its id.
#
#   away_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
no_notification_server=1
start_desktop 1280x800

step "a notification server with buttons; logind on a system bus of our own; a screensaver"
mkfifo "$work/press" "$work/away"
start_notification_server() {
  local readies
  readies=$(grep -c READY "$work/notices.log" 2>/dev/null || true)
  /usr/bin/python3 "$e2e_here/fake_notifications.py" "$work/press" >>"$work/notices.log" 2>&1 &
  started+=($!)
  notices_ready() { (($(grep -c READY "$work/notices.log" || true) > readies)); }
  wait_for 100 notices_ready || fail "no notification server"
}
start_notification_server
exec 8<>"$work/press"

# On a socket of its own, so that it can be restarted where it was.
start_system_bus() {
  { read -r DBUS_SYSTEM_BUS_ADDRESS; read -r system_bus_pid; } < <(dbus-daemon --session --fork \
    --address="unix:path=$work/system-bus" --print-address=1 --print-pid=1)
  export DBUS_SYSTEM_BUS_ADDRESS
}
start_system_bus
end_system_bus() { end_desktop; kill "$system_bus_pid" 2>/dev/null || true; }
trap end_system_bus EXIT
dbus-monitor --address "$DBUS_SYSTEM_BUS_ADDRESS" >"$work/system-bus.log" 2>&1 &
started+=($!)
export XDG_SESSION_ID=t1
# The fakes; started again (their output appended) once a bus they were on
# has restarted, which ends them.
start_away_fakes() {
  local readies
  readies=$(grep -c READY "$work/away.log" 2>/dev/null || true)
  /usr/bin/python3 "$e2e_here/fake_away.py" "$work/away" t1 >>"$work/away.log" 2>&1 &
  started+=($!)
  away_ready() { (($(grep -c READY "$work/away.log" || true) > readies)); }
  wait_for 100 away_ready || fail "no logind or screensaver: $(cat "$work/away.log")"
}
start_away_fakes
exec 9<>"$work/away"
# Each signal is sent before the next step looks for its effect.
send() {
  local sent
  sent=$(grep -c "^SENT " "$work/away.log" || true)
  echo "$*" >&9
  sent_more() { (($(grep -c "^SENT " "$work/away.log" || true) > sent)); }
  wait_for 100 sent_more || fail "the fake did not send $*"
}

start_focus_reader
store_breathe_list 600
# Pausing after five idle minutes, as the Settings menu stores it.
sed -i 's|<properties value="">|&\r\n        <pause_when_idle_minutes value="5" />|' "$(settings)"
grep -q '<pause_when_idle_minutes value="5" />' "$(settings)" || fail "no idle choice in $(settings)"
start_program
launch Evening

status_is() { [[ "$("$program" --status 2>&1)" == $1 ]]; }
expect_status() {
  wait_for 100 status_is "$1" || fail "--status says '$("$program" --status 2>&1)', not '$1'"
}
# The newest notice: "NOTIFY id app 'summary' 'body' actions hints"; its id
# in $notice.
notices() { grep -c '^NOTIFY .*Paused while you were away' "$work/notices.log" || true; }
expect_notice() {
  local count=$1
  more_notices() { (($(notices) >= count)); }
  wait_for 100 more_notices || fail "no notice of the time away (notices: $(cat "$work/notices.log"))"
  local line
  line=$(grep '^NOTIFY .*Paused while you were away' "$work/notices.log" | tail -1)
  [[ "$line" == *"'Paused while you were away (1 min)'"*"'Evening: Breathe, "*" left'"*" resume Resume stop Stop"* ]] ||
    fail "the notice reads: $line"
  notice=$(echo "$line" | cut -d' ' -f2)
}
away_property() {
  gdbus call --session -d org.quillmark.Quillmark -o /org/quillmark/Quillmark \
    -m org.freedesktop.DBus.Properties.Get org.quillmark.Quillmark1 PausedWhileAway
}

step "logind locks the session: the timer pauses"
expect_status 'Evening: Breathe, *left, running (activity 1 of 1)'
# The program asks for its session once started: what it hears from then on.
wait_for 100 grep -q "arg0='org.freedesktop.login1.Session'" "$work/system-bus.log" ||
  fail "the program does not listen to its logind session"
send lock
expect_status 'Evening: Breathe, *left, paused (screen locked) (activity 1 of 1)'
[[ "$(away_property)" == "(<true>,)" ]] || fail "PausedWhileAway is $(away_property)"

step "unlocked: the notice, and its Resume button resumes"
send unlock
expect_notice 1
expect_status 'Evening: Breathe, *left, paused (screen locked) (activity 1 of 1)'
wait_for 50 window '^Evening$' || fail "the display is not shown"
wait_for 50 painted "$(window '^Evening$')" || fail "the display was not drawn"
shot "01-paused-while-away"
echo "$notice resume" >&8
expect_status 'Evening: Breathe, *left, running (activity 1 of 1)'
[[ "$(away_property)" == "(<false>,)" ]] || fail "PausedWhileAway is $(away_property) once resumed"

step "LockedHint tells the lock as well"
send hint true
expect_status 'Evening: Breathe, *left, paused (screen locked) (activity 1 of 1)'
send hint false
expect_notice 2
echo "$notice resume" >&8
expect_status 'Evening: Breathe, *left, running (activity 1 of 1)'

step "the screensaver locks and unlocks"
send saver true
expect_status 'Evening: Breathe, *left, paused (screen locked) (activity 1 of 1)'
send saver false
expect_notice 3
echo "$notice resume" >&8
expect_status 'Evening: Breathe, *left, running (activity 1 of 1)'

step "idle for five minutes: paused from when the idleness began; input tells"
wait_for 100 grep -q "^CALL AddIdleWatch 300000" "$work/away.log" ||
  fail "the program does not watch for five idle minutes: $(grep CALL "$work/away.log")"
send idle
expect_status 'Evening: Breathe, *left, paused (idle) (activity 1 of 1)'
wait_for 100 grep -q "^CALL AddUserActiveWatch" "$work/away.log" ||
  fail "the program does not wait for input"
send active
idle_notice() { grep -q "^NOTIFY .*'Paused while you were away (5 min)'" "$work/notices.log"; }
wait_for 100 idle_notice || fail "no notice of five idle minutes: $(tail -3 "$work/notices.log")"
line=$(grep "^NOTIFY .*'Paused while you were away (5 min)'" "$work/notices.log" | tail -1)
echo "$(echo "$line" | cut -d' ' -f2) resume" >&8
expect_status 'Evening: Breathe, *left, running (activity 1 of 1)'

step "a suspend pauses, the wake tells, and Stop stops"
# While the session runs, logind waits for the program before sleeping.
count_of() { grep -c "^$1" "$work/away.log" || true; }
at_least() { (($(count_of "$1") >= $2)); }
[[ $(count_of "CALL Inhibit") -eq 1 ]] || fail "the running session holds $(count_of "CALL Inhibit") sleep locks"
grep -q "^CALL Inhibit sleep Quillmark .* delay$" "$work/away.log" ||
  fail "not a delay lock on sleep: $(grep "CALL Inhibit" "$work/away.log")"
[[ $(count_of "RELEASED") -eq 0 ]] || fail "the sleep lock was let go while the session runs"
send sleep true
expect_status 'Evening: Breathe, *left, paused (suspended) (activity 1 of 1)'
wait_for 100 at_least "RELEASED sleep Quillmark" 1 || fail "the sleep lock is kept while going to sleep"
send sleep false
wait_for 100 at_least "CALL Inhibit" 2 || fail "the sleep lock is not taken again on waking"
expect_notice 5
echo "$notice stop" >&8
expect_status 'No session is running.'
wait_for 100 at_least "RELEASED sleep Quillmark" 2 || fail "the sleep lock is kept without a session"

step "a session started while the screen is locked pauses at once"
send hint true
"$program" --launch Evening
expect_status 'Evening: Breathe, *left, paused (screen locked) (activity 1 of 1)'
send hint false
expect_notice 6
echo "$notice stop" >&8
expect_status 'No session is running.'

step "started while locked: the lock is read at the start"
stop_program
send hint true
start_program --launch Evening
wait_for 100 grep -q "^CALL Get org.freedesktop.login1.Session LockedHint" "$work/away.log" ||
  fail "the program does not ask whether the screen is locked"
expect_status 'Evening: Breathe, *left, paused (screen locked) (activity 1 of 1)'
send hint false
expect_notice 7
echo "$notice stop" >&8
expect_status 'No session is running.'

[[ $(count_of "CALL Inhibit") -eq 4 ]] ||
  fail "$(count_of "CALL Inhibit") sleep locks for three sessions and a wake"

step "the system bus restarts: logind is heard again, and its sleep lock taken again"
calls_before=$(count_of "CALL GetSession")
kill "$system_bus_pid"
wait_for 50 bash -c "! kill -0 $system_bus_pid" || fail "the system bus did not end"
start_system_bus
start_away_fakes
"$program" --launch Evening
expect_status 'Evening: Breathe, *left, running (activity 1 of 1)'
wait_for 100 at_least "CALL GetSession" $((calls_before + 1)) ||
  fail "the program did not ask logind for its session again"
wait_for 100 at_least "CALL Get org.freedesktop.login1.Session LockedHint" 3 ||
  fail "the program did not ask whether the screen is locked again"
wait_for 100 at_least "CALL Inhibit" 5 || fail "the running session holds no sleep lock on the new bus"
send lock
expect_status 'Evening: Breathe, *left, paused (screen locked) (activity 1 of 1)'
send unlock
expect_notice 8
echo "$notice resume" >&8
expect_status 'Evening: Breathe, *left, running (activity 1 of 1)'

step "the session bus restarts: the screensaver and the idle monitor are heard again"
watches_before=$(count_of "CALL AddIdleWatch")
restart_bus
start_notification_server
start_away_fakes
wait_for 300 has_owner org.quillmark.Quillmark || fail "the program is not on the new bus"
wait_for 100 at_least "CALL AddIdleWatch" $((watches_before + 1)) ||
  fail "the program does not watch the new bus's idle monitor"
send saver true
expect_status 'Evening: Breathe, *left, paused (screen locked) (activity 1 of 1)'
send saver false
expect_notice 9
echo "$notice resume" >&8
expect_status 'Evening: Breathe, *left, running (activity 1 of 1)'
send idle
expect_status 'Evening: Breathe, *left, paused (idle) (activity 1 of 1)'
wait_for 100 at_least "CALL AddUserActiveWatch" 2 || fail "the program does not wait for input"
send active
idle_notices() { (($(grep -c "^NOTIFY .*'Paused while you were away (5 min)'" "$work/notices.log") >= 2)); }
wait_for 100 idle_notices || fail "no notice of the idle time over the new bus"
line=$(grep "^NOTIFY .*'Paused while you were away (5 min)'" "$work/notices.log" | tail -1)
echo "$(echo "$line" | cut -d' ' -f2) stop" >&8
expect_status 'No session is running.'

stop_program
wait_for 100 at_least "RELEASED sleep Quillmark" 4 || fail "a sleep lock outlives the program"
check_program_log
