#!/usr/bin/env bash
# The X server going away mid-session (killed, as a crashed Xwayland goes):
# the program stores the running visit so far, as a stop would, and the
# settings, prints one line and ends with status 1. Every process started
# here is ended by its id.
#
#   display_lost_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800

step "a list with a two-minute timer"
store_breathe_list 120

step "a session runs for a few seconds"
start_program
(cd / && env -u DISPLAY "$program" --launch Evening) || fail "--launch Evening failed"
wait_for 50 window '^Evening$' || fail "the display did not appear"
# Five seconds of the timer gone, as the running copy tells it.
seconds_left() {
  gdbus call --session --dest org.quillmark.Quillmark --object-path /org/quillmark/Quillmark \
    --method org.freedesktop.DBus.Properties.Get org.quillmark.Quillmark1 SecondsLeft |
    grep -o '[0-9]\+' | head -1
}
five_seconds_gone() { (( $(seconds_left) <= 115 )); }
wait_for 100 five_seconds_gone || fail "the timer did not count down"
shot "before-the-display-goes"
wait_files_quiet
touch -d '2001-01-01 00:00' "$data/Settings.xml" "$work/stamp"
log_mark=$(wc -l <"$work/program.log")

step "the X server is killed"
kill -KILL "$xvfb_pid"
program_ended "the program to end after its display went"
[[ $ended_status == 1 ]] || fail "the program ended with status $ended_status"
said=$(tail -n +$((log_mark + 1)) "$work/program.log")
[[ "$said" =~ ^"Quillmark lost its connection to the display :"[0-9]+": the running session and the settings are stored."$ ]] ||
  fail "the program said: $said"
[[ "$data/Settings.xml" -nt "$work/stamp" ]] || fail "Settings.xml was not written"
grep -q 'window_display_large_pos_x' "$data/Settings.xml" ||
  fail "Settings.xml lost its content: $(head -c 300 "$data/Settings.xml")"
[[ "$(sql 'select count(*) from tb_session;')" == 1 ]] || fail "the session is not stored"
visit=$(sql "select c_percent_completed, c_dt_stopped > c_dt_started from tb_session_metrics
             where c_name_activity = 'Breathe';")
[[ "$visit" =~ ^[0-9]+\|1$ && ${visit%%|*} -ge 3 && ${visit%%|*} -lt 100 ]] ||
  fail "the visit so far is not stored as at a stop: '$visit'"
echo "stored visit: ${visit%%|*} % of Breathe"
echo "PASS"
