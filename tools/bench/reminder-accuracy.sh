#!/usr/bin/env bash
# How late a reminder comes against the wall clock: the program waits for a
# list scheduled at each of the next $ROUNDS (4) minutes, on a desktop of its
# own with a notification server (dunst); the bus's record of each Notify
# (dbus-monitor's time stamp) less the start of its minute is how late it
# came. Prints one line per reminder, then
#
#   reminder late mean M ms, max X ms over N reminders
#
#   tools/bench/reminder-accuracy.sh
#
# Uses the normal build (build/, or $QUILLMARK_BUILD_DIR). Run it on an
# otherwise idle machine: `uptime` is told with the figure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${QUILLMARK_BUILD_DIR:-$root/build}/quillmark
artefacts=$(mktemp -d)
rounds=${ROUNDS:-4}
source "$root/tests/e2e/e2e-desktop.sh"
start_desktop 1280x800 >&2
store_breathe_list 60 >&2
now=$(date +%s)
# The first whole minute at least 10 seconds ahead, then one a minute.
first=$(( (now + 10 + 59) / 60 * 60 ))
rows="delete from quillmark_schedule;"
for ((i = 0; i < rounds; i++)); do
  rows+="insert into quillmark_schedule values ('11111111-2222-3333-4444-555555555555',
           'mon,tue,wed,thu,fri,sat,sun','$(date -d "@$(( first + i * 60 ))" +%H:%M)','start');"
done
sql "$rows"
start_program >&2
notifies() { grep -c "member=Notify" "$work/notify.log" || true; }
enough() { (($(notifies) >= rounds)); }
wait_for $(( (first - now + rounds * 60 + 30) * 10 )) enough || fail "only $(notifies) reminders came"
stop_program >&2
grep "member=Notify" "$work/notify.log" | sed 's/.*time=\([0-9.]*\).*/\1/' | head -n "$rounds" |
  awk -v first="$first" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '{
    late = ($1 - (first + (NR - 1) * 60)) * 1000
    printf "reminder %d: %.1f ms after its minute\n", NR, late
    sum += late; if (late > max) max = late; n++
  } END { printf "reminder late mean %.1f ms, max %.1f ms over %d reminders (load %s)\n",
          sum / n, max, n, load }'
rm -rf "$artefacts"
