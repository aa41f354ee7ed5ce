#!/usr/bin/env bash
# The warning before a timer's end, chosen in Settings.xml (a minute): with
# the display shown, the countdown turns amber and no notification comes;
# with the display hidden, a notification "Stretching ends in 1 minute" with
# its Next button, read from the bus (fake_notifications.py), and Next
# pressed through the server moves the session on. The session's end then
# notifies with Show Results, which brings the results back. Every process
# started here is ended by its id.
#
#   warn_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
no_notification_server=1
start_desktop 1280x800

step "a notification server with buttons; a list of three timers, a warning a minute ahead"
mkfifo "$work/press"
/usr/bin/python3 "$e2e_here/fake_notifications.py" "$work/press" >"$work/notices.log" 2>&1 &
started+=($!)
exec 8<>"$work/press"
wait_for 100 grep -q '^READY$' "$work/notices.log" || fail "no notification server"
start_program
stop_program
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
       ('Evening','11111111-2222-3333-4444-555555555555','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('0','AAAAAAAA-0000-0000-0000-000000000001','11111111-2222-3333-4444-555555555555',
        'Plank','64','fg_color:255,255,255,255|bg_color:8,40,160,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000002','11111111-2222-3333-4444-555555555555',
        'Stretching','63','fg_color:255,255,255,255|bg_color:20,110,60,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000003','11111111-2222-3333-4444-555555555555',
        'Walk','15','fg_color:255,255,255,255|bg_color:120,30,90,255|');"
/usr/bin/python3 - "$(settings)" <<'PY'
import sys
path = sys.argv[1]
text = open(path, newline="").read()
anchor = '<properties value="">'
at = text.index(anchor) + len(anchor)
newline = "\r\n" if "\r\n" in text else "\n"
open(path, "w", newline="").write(
    text[:at] + newline + '        <warn_before_end value="60" />' + text[at:])
PY

start_focus_reader
start_program
launch Evening
status_is() { [[ "$("$program" --status 2>&1)" == $1 ]]; }
expect_status() {
  wait_for 200 status_is "$1" || fail "--status says '$("$program" --status 2>&1)', not '$1'"
}
warnings() { grep -c "^NOTIFY .* ends in " "$work/notices.log" || true; }

step "the display shown: the countdown turns amber at a minute left, and nothing is notified"
expect_status 'Evening: Plank, * left, running (activity 1 of 3)'
# The amber of the warning, in the countdown's place on the display.
amber() {
  import -window "$display" png:- 2>/dev/null |
    convert - -crop 800x200+0+400 +repage -format %c histogram:info:- | grep -qiE '#FFC4[0-9A-F]{2}'
}
# From four seconds in to the end, a minute on: time enough on a loaded machine.
wait_for 400 amber || fail "the countdown is not amber under the warning"
wait_for 50 painted "$display" || fail "the display was not drawn"
shot "01-plank-warned"
(($(warnings) == 0)) || fail "a warning was notified over the display: $(cat "$work/notices.log")"

step "the display hidden, the next timer: its warning notified with Next"
focus "$display"
xdotool key Escape
wait_for 50 no_window --onlyvisible --name '^Evening$' || fail "Escape did not hide the display"
"$program" --next
expect_status 'Evening: Stretching, *, running (activity 2 of 3)'
wait_for 400 bash -c "grep -q \"^NOTIFY .* 'Stretching ends in 1 minute' 'Evening' \" '$work/notices.log'" ||
  fail "no warning notified: $(cat "$work/notices.log")"
line=$(grep "^NOTIFY .* 'Stretching ends in 1 minute'" "$work/notices.log" | tail -1)
echo "$line"
[[ "$line" == *" next Next "*"timeout=60000" ]] ||
  fail "the warning has not its Next button, or lasts past the end: $line"
(($(warnings) == 1)) || fail "more than one warning: $(cat "$work/notices.log")"
expect_status 'Evening: Stretching, 00:00:?? left, running (activity 2 of 3)'

step "Next pressed through the server moves the session on"
echo "$(awk '{print $2}' <<<"$line") next" >&8
expect_status 'Evening: Walk, *, running (activity 3 of 3)'

step "the session's end notifies with Show Results, which shows them"
wait_for 400 bash -c "grep -q \"^NOTIFY .* 'Activity: \\\"Walk\\\" Complete!' results Show Results\" '$work/notices.log'" ||
  fail "the end's notification has no Show Results: $(cat "$work/notices.log")"
wait_for 100 window '^Session Viewer$' || fail "the session's results were not shown at its end"
focus "$(window '^Session Viewer$')"
xdotool key Escape
wait_for 50 no_window --onlyvisible --name '^Session Viewer$' || fail "the results did not close"
ended=$(grep "^NOTIFY .*Walk.* Complete" "$work/notices.log" | tail -1 | awk '{print $2}')
echo "$ended results" >&8
wait_for 100 window '^Session Viewer$' || fail "Show Results did not show the results"
wait_for 50 painted "$(window '^Session Viewer$')" || fail "the results were not drawn"
shot "02-results-again"

stop_program
check_program_log
