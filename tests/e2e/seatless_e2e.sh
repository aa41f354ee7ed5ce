#!/usr/bin/env bash
# The program on a Wayland compositor that has no seat at all (no pointer,
# no keyboard): `--launch` starts it with its display, the session runs and
# moves on, and SIGTERM ends it with status 0. Every process started here is
# ended by its id.
#
#   seatless_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop
store_breathe_list 600
# A second activity, for the session to move on to.
sql "insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('0','AAAAAAAA-0000-0000-0000-000000000002','11111111-2222-3333-4444-555555555555',
        'Stretch','600','fg_color:255,255,255,255|bg_color:8,40,160,255|');"
start_wayland_desktop headless
! WAYLAND_DISPLAY=$wayland_socket weston-info 2>/dev/null | grep -q "'wl_seat'" ||
  fail "the headless compositor has a seat"

step "--launch without a seat"
start_program --launch Evening
wayland_window 'Evening: Breathe, *' || fail "the display did not appear"
status() { wayland_client "$program" --status 2>&1; }
[[ "$(status)" == *Breathe* ]] || fail "the session is not running: $(status)"
wayland_client "$program" --next >>"$work/program.log" 2>&1 || fail "--next was refused"
wayland_window 'Evening: Stretch, *' || fail "the display did not move on: $(status)"
kill -0 "$program_pid" || fail "the program ended"
stop_program

# Without a seat the toolkit itself asserts that there is one, from its own
# start-up and tooltips; anything else the toolkit says fails the test.
grep -vE "assertion 'GDK_IS_(SEAT|DEVICE) \((seat|device)\)' failed" "$work/program.log" \
  >"$work/program-without-seat-lines.log" || true
mv "$work/program-without-seat-lines.log" "$work/program.log"
check_program_log
echo PASS
