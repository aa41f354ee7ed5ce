#!/usr/bin/env bash
# Takes the README's picture of the reminder window (docs/reminder.png): a
# 35-minute Morning Routine asked a few minutes after its 07:00, in a zone
# whose clocks show about 07:00 now (ZONE, St. John's at about 10:30 UTC).
#
#   reminder-picture.sh <quillmark executable> <folder for the picture>
set -euo pipefail
program=$1
artefacts=$2
export TZ=${ZONE:-America/St_Johns}
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/e2e-desktop.sh"
no_notification_server=1
start_desktop 1024x600
start_window_manager
start_program
stop_program
planned_at=$(date -d "07:00" +%s)
planned=$(date -d "@$planned_at" +%H:%M)
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
       ('Morning Routine','11111111-2222-3333-4444-555555555555','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('0','AAAAAAAA-0000-0000-0000-000000000001','11111111-2222-3333-4444-555555555555','Stretch','300','fg_color:255,255,255,255|bg_color:40,120,60,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000002','11111111-2222-3333-4444-555555555555','Shower','600','fg_color:255,255,255,255|bg_color:8,90,160,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000003','11111111-2222-3333-4444-555555555555','Get dressed','300','fg_color:255,255,255,255|bg_color:110,60,140,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000004','11111111-2222-3333-4444-555555555555','Breakfast','900','fg_color:0,0,0,255|bg_color:240,190,60,255|');
     insert into quillmark_schedule values
       ('11111111-2222-3333-4444-555555555555','mon,tue,wed,thu,fri','$planned','start');"
printf 'quillmark-reminders 1\nwatched %s\n' $(( planned_at - 3600 )) >"$data/Reminders.state"
start_program
wait_for 100 window '^Reminder$' || fail "no reminder window"
reminder=$(window '^Reminder$')
wait_for 50 painted "$reminder" || fail "not drawn"
import -frame -window "$reminder" "$artefacts/reminder.png" || import -window "$reminder" "$artefacts/reminder.png"
stop_program
