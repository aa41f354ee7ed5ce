#!/usr/bin/env bash
# A session run with only the tray icon left: the display and the main frame
# hidden through the tray's menu (trayer is the tray host). The timers still
# end at their time while nothing is shown: each is stored and told of in a
# notification; the icon's tooltip tells the time left when the pointer rests
# on it; shown again, the display counts down from where the session is.
# Every process started here is ended by its id.
#
#   asleep_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2/asleep
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800

trayer --edge top --align left --widthtype pixel --width 200 --heighttype pixel --height 32 \
  --SetDockType false --transparent false >"$work/trayer.log" 2>&1 &
started+=($!)
wait_for 50 xdotool search --classname '^trayer$' || fail "the tray host did not start"
start_focus_reader

step "a list of two short timers and a long one"
start_program
stop_program
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
       ('Hidden Run','11111111-2222-3333-4444-666666666666','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('0','BBBBBBBB-0000-0000-0000-000000000001','11111111-2222-3333-4444-666666666666',
        'Warm Up','6','fg_color:255,255,255,255|bg_color:8,120,40,255|'),
       ('0','BBBBBBBB-0000-0000-0000-000000000002','11111111-2222-3333-4444-666666666666',
        'Sprint','3','fg_color:255,255,255,255|bg_color:8,40,160,255|'),
       ('0','BBBBBBBB-0000-0000-0000-000000000003','11111111-2222-3333-4444-666666666666',
        'Cool Down','600','fg_color:255,255,255,255|bg_color:160,40,8,255|');"
start_program
wait_for 100 tray_icon_centre || fail "no icon in the tray"
read -r icon_x icon_y < <(tray_icon_centre)

# The icon's own window is "quillmark": `window` tells the case apart.
hidden() { ! window "$1"; }
# Opens the tray icon's menu with a right click and waits for it.
open_tray_menu() {
  local before
  before=$(program_windows)
  xdotool mousemove --sync "$icon_x" "$icon_y" click 3
  more_windows() { (($(program_windows) > before)); }
  wait_for 50 more_windows
}
# Picks the tray menu's item at the position given (1 is the first) and
# waits until the window whose title matches is hidden.
hide_through_tray() {
  local item=$1 title=$2 keys=()
  for _ in $(seq "$item"); do keys+=(Down); done
  open_tray_menu || fail "the tray menu did not open"
  xdotool key "${keys[@]}" Return
  wait_for 30 hidden "$title" || fail "the tray menu did not hide $title"
}
show_display_through_tray() {
  open_tray_menu || fail "the tray menu did not open"
  xdotool key Down Down Return
  wait_for 30 window '^Hidden Run$' || fail "the tray menu did not show the display"
}

step "launch, then hide the display and the main frame through the tray"
launch "Hidden Run"
hide_through_tray 2 '^Hidden Run$'
hide_through_tray 1 '^Quillmark$'
xdotool mousemove 900 600
shot "01-only-the-tray"

step "hidden, both short timers end, are stored and told of"
visits() { sql 'select count(*) from tb_session_metrics;'; }
wait_for 300 bash -c "[[ \$(sqlite3 '$data/Content.sdb' 'select count(*) from tb_session_metrics;') == 2 ]]" ||
  fail "the hidden session stored $(visits) visits, not 2"
[[ "$(sql 'select c_name_activity || "=" || c_percent_completed from tb_session_metrics order by rowid;' |
  tr '\n' ' ')" == "Warm Up=100 Sprint=100 " ]] ||
  fail "stored visits: $(sql 'select * from tb_session_metrics;' | tr '\n' ' ')"
for name in "Warm Up" "Sprint"; do
  wait_for 50 grep -qF "Activity: \"$name\" Complete!" "$work/notify.log" ||
    fail "no notification that $name is complete"
done

step "the icon's tooltip tells the time left"
tips_before=$(program_windows)
# The pointer enters the icon, moves on it once, and rests there.
xdotool mousemove --sync "$icon_x" "$icon_y" mousemove --sync $((icon_x + 1)) $((icon_y + 1))
more_tips() { (($(program_windows) > tips_before)); }
wait_for 60 more_tips ||
  fail "no tooltip on the tray icon"
shot "02-tooltip"
xdotool mousemove 900 600

step "shown again, the display counts down from where the session is"
show_display_through_tray
display=$(window '^Hidden Run$')
wait_for 50 painted "$display" || fail "the display was not drawn"
shot "03-display-again"
[[ "$(sql 'select count(*) from tb_session_metrics;')" == 2 ]] || fail "showing the display changed the history"
stop_program
[[ "$(sql 'select count(*) from tb_session_metrics;')" == 3 ]] || fail "the stopped session's last visit is not stored"
check_program_log
echo "PASS (screenshots in $artefacts)"
