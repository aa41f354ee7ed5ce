#!/usr/bin/env bash
# The system's time zone changed while the program waits for a reminder:
# timedated (a fake on a system bus of our own, fake_timedate.py) says so, and
# the program's alarm moves to the rule's local time in the new zone (or the
# new zone's midnight, when that comes first). The program runs in a mount
# namespace of its own whose /etc/localtime is a file here, changed as
# timedated would change it; without namespaces (not root) the test is
# skipped. Every process started here is ended by its id.
#
#   zone_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
real_program=$1
program=$1
artefacts=$2
unshare -m --propagation private true 2>/dev/null || { echo "no mount namespace here"; exit 77; }
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
no_notification_server=1
start_desktop 1280x800
store_breathe_list 2

step "a system bus of our own with timedated; a zone file of our own"
{ read -r DBUS_SYSTEM_BUS_ADDRESS; read -r system_bus_pid; } < <(dbus-daemon --session --fork \
  --print-address=1 --print-pid=1)
export DBUS_SYSTEM_BUS_ADDRESS
end_system_bus() { end_desktop; kill "$system_bus_pid" 2>/dev/null || true; }
trap end_system_bus EXIT
dbus-monitor --address "$DBUS_SYSTEM_BUS_ADDRESS" >"$work/system-bus.log" 2>&1 &
started+=($!)
mkfifo "$work/timedate"
/usr/bin/python3 "$e2e_here/fake_timedate.py" "$work/timedate" >"$work/timedate.log" 2>&1 &
started+=($!)
exec 9<>"$work/timedate"
wait_for 100 grep -q READY "$work/timedate.log" || fail "no timedated: $(cat "$work/timedate.log")"

zone_file=$work/localtime
cp /usr/share/zoneinfo/Etc/UTC "$zone_file"
# The program, with no TZ, reads the zone from /etc/localtime: here ours.
cat >"$work/in-own-zone.sh" <<SCRIPT
#!/bin/sh
exec env -u TZ unshare -m --propagation private sh -c \
  'mount --bind "\$0" /etc/localtime && exec "\$@"' "$zone_file" "$real_program" "\$@"
SCRIPT
chmod +x "$work/in-own-zone.sh"
program=$work/in-own-zone.sh
# Rewrites the zone file in place (as a bind mount needs) with a new time
# stamp, then tells of it as timedated does.
set_zone() {
  cat "/usr/share/zoneinfo/$1" >"$zone_file"
  touch -d "@$(( $(date +%s) + ++zone_changes * 120 ))" "$zone_file"
  echo "zone $1" >&9
  wait_for 100 grep -q "^SENT zone $1\$" "$work/timedate.log" || fail "timedated did not tell of $1"
}
zone_changes=0

# Every day at 12:00.
sql "insert into quillmark_schedule values
       ('11111111-2222-3333-4444-555555555555','mon,tue,wed,thu,fri,sat,sun','12:00','start');"
# The seconds until the reminder watch's alarm should ring in a zone: the
# next 12:00 there, or the next midnight there when it comes first.
expected_left() {
  /usr/bin/python3 - "$1" <<'PY'
import datetime, sys, zoneinfo
zone = zoneinfo.ZoneInfo(sys.argv[1])
now = datetime.datetime.now(zone)
def next_at(hour):
    at = now.replace(hour=hour, minute=0, second=0, microsecond=0)
    return at if at > now else (at + datetime.timedelta(days=1)).replace(hour=hour)
moments = [next_at(12), (now + datetime.timedelta(days=1)).replace(hour=0, minute=0, second=0,
                                                                   microsecond=0)]
print(int(min(m.timestamp() for m in moments) - now.timestamp()))
PY
}
alarms_left() {
  local info
  for info in /proc/"$program_pid"/fdinfo/*; do
    grep -q '^clockid:' "$info" 2>/dev/null || continue
    sed -n 's/^it_value: (\([0-9]*\),.*/\1/p' "$info"
  done
}
# An alarm within 10 seconds of the one expected in the zone $1.
armed_for() {
  local want
  want=$(expected_left "$1")
  alarms_left | awk -v want="$want" '$1 > want - 10 && $1 < want + 10 { found = 1 } END { exit !found }'
}
# Two zones whose alarms lie hours apart at any time of the day.
first_zone=Etc/UTC
second_zone=Asia/Kolkata

step "the alarm at 12:00 of the zone at the start"
start_program
wait_for 100 armed_for "$first_zone" ||
  fail "no alarm for $first_zone (want $(expected_left "$first_zone") s): $(alarms_left | tr '\n' ' ')"
wait_for 100 grep -q "arg0='org.freedesktop.timedate1'" "$work/system-bus.log" ||
  fail "the program does not listen to timedated"

step "timedated tells of a new zone: the alarm moves"
set_zone "$second_zone"
wait_for 100 armed_for "$second_zone" ||
  fail "no alarm for $second_zone (want $(expected_left "$second_zone") s): $(alarms_left | tr '\n' ' ')"
! armed_for "$first_zone" || fail "the alarm for $first_zone stayed"
set_zone "$first_zone"
wait_for 100 armed_for "$first_zone" || fail "the alarm did not come back to $first_zone"
stop_program
check_program_log
