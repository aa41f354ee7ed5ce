#!/usr/bin/env bash
# The program as a native Wayland client, under weston nested in a private X
# server: a first start, a launched session whose display comes out as on
# X11 for the same size (the boxes of what it draws, read from screenshots,
# with the pointer away from it and over it), the full-screen toggle, the
# tray as a StatusNotifierItem where a watcher is, and the exit; the
# program's output holds no toolkit warning. Every process started here is
# ended by its id.
#
#   wayland_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1300x820
start_wayland_desktop

# The display's colour while the reminder is current.
background=8,40,160

step "first start under Wayland"
[[ ! -e "$data" ]] || fail "the per-user folder exists before the first start"
start_program
wait_for 50 test -s "$data/Settings.xml" || fail "no Settings.xml"
wait_for 50 test -s "$data/Content.sdb" || fail "no Content.sdb"
shot "01-first-start"
stop_program
check_program_log

# The main frame maximised, so that where it is is known; the display
# placed at 0,0, which is where the toolkit takes it to be on Wayland too.
sed -i -e 's|<window_main_maximized value="[a-z]*"|<window_main_maximized value="true"|' \
  -e 's|<window_display_large_pos_\([xy]\) value="-\?[0-9]*"|<window_display_large_pos_\1 value="0"|' \
  "$(settings)"
grep -q '<window_main_maximized value="true"' "$(settings)" &&
  [[ $(grep -c '<window_display_large_pos_[xy] value="0"' "$(settings)") == 2 ]] ||
  fail "the placements were not written: $(grep window_ "$(settings)")"
# The main frame's rows without their swatches, whose colours are the
# display's: the display is told on the screen by its background colour.
sed -i -e 's|\(<properties value="">\)|\1\n        <show_durations value="false" />|' "$(settings)"
grep -q '<show_durations value="false"' "$(settings)" || fail "the rows' lengths were not turned off"
# A reminder first: its line does not count down, so two runs of the
# session show the same texts.
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
       ('Evening','11111111-2222-3333-4444-555555555555','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('1','AAAAAAAA-0000-0000-0000-000000000001','11111111-2222-3333-4444-555555555555',
        'Breathe','0','fg_color:255,255,255,255|bg_color:$background,255|'),
       ('0','AAAAAAAA-0000-0000-0000-000000000002','11111111-2222-3333-4444-555555555555',
        'Stretch','600','fg_color:255,255,255,255|bg_color:$background,255|');"

# The display as the screen shows it, once two captures a fifth of a second
# apart give the same boxes (its fade has ended) and those differ from
# BEFORE's drawn boxes, when given; the pointer's picture, which weston
# draws into the screen, is left out in the box CLEAR of the client area,
# when given. Leaves the boxes in $boxes and the capture as NAME.
display_boxes() {
  local name=$1 clear=${2:-} before=${3:-} last= now _
  for _ in $(seq 150); do
    shot "$name"
    now=$("$e2e_here/ink_boxes.py" "$artefacts/$name.png" "$background" $clear 2>/dev/null) || now=
    if [[ -n "$now" && "$now" == "$last" && (-z "$before" || "$(drawn "$now")" != "$(drawn "$before")") ]]; then
      boxes=$now
      return 0
    fi
    last=$now
    sleep 0.2
  done
  fail "the display did not settle on the screen${before:+ in a new state} (last seen: ${last:-no display})"
}
# "X Y" of the display's client area on the screen, from $boxes.
client_origin() { awk '/^client/ {print $2, $3}' <<<"$boxes"; }
client_size() { awk '/^client/ {print $4 "x" $5}' <<<"$boxes"; }
# The boxes drawn, without the client area's place on the screen.
drawn() { grep -v '^client' <<<"$1"; }
# Where the pointer goes over the display, in its client area: the bottom
# half, which shows the controls, clear of them; and the box around it
# that the pointer's picture may cover.
over_x=400 over_y=540
pointer_box=$((over_x - 4)),$((over_y - 4)),40,40

step "Wayland: a launched display with the pointer elsewhere"
start_program
# The pointer was last over the main frame, at a place that would be in the
# display's bottom right, then went to weston's panel: a position the
# program was told of once, over another window, is no position over the
# display.
wayland_pointer 700 600
wayland_pointer 640 12
wayland_client "$program" --launch Evening >>"$work/program.log" 2>&1 ||
  fail "--launch was refused"
wayland_window 'Evening: Breathe, *' || fail "the display did not appear"
display_boxes 02-wayland-display
wayland_away=$boxes
wayland_size=$(client_size)

step "Wayland: the pointer over the display"
read -r x y < <(client_origin)
wayland_pointer $((x + over_x)) $((y + over_y))
display_boxes 03-wayland-display-pointer "$pointer_box" "$wayland_away"
wayland_over=$boxes

step "Wayland: F11 turns full screen on and off"
# The display took the keyboard when it came up.
wayland_active 'Evening: *' || fail "the display does not have the keyboard"
xdotool key F11
fullscreen() {
  display_boxes 04-wayland-fullscreen "$pointer_box"
  [[ "$(client_size)" == 1280x800 ]]
}
wait_for 100 fullscreen || fail "F11 did not fill weston's screen: $(client_size)"
wait_for 50 grep -q '<display_fullscreen value="true"' "$(settings)" ||
  fail "full screen is not stored"
xdotool key F11
windowed() {
  display_boxes 05-wayland-windowed "$pointer_box"
  [[ "$(client_size)" == "$wayland_size" ]]
}
wait_for 100 windowed || fail "F11 did not give the display its size back: $(client_size)"
wait_for 50 grep -q '<display_fullscreen value="false"' "$(settings)" ||
  fail "leaving full screen is not stored"

step "Wayland: the exit"
stop_program
check_program_log

step "Wayland: the tray as a StatusNotifierItem"
/usr/bin/python3 "$root/tests/desktop/sni_watcher.py" >"$work/watcher.log" 2>&1 &
watcher=$!
started+=($watcher)
wait_for 50 has_owner org.kde.StatusNotifierWatcher || fail "no watcher"
start_program
wait_for 100 grep -q REGISTERED "$work/watcher.log" || fail "the item did not register"
# Away and back: the item waits for a watcher, with no X11 icon meanwhile.
kill "$watcher"
wait_ended "$watcher" 20 "the watcher to end" || fail "the watcher did not end"
/usr/bin/python3 "$root/tests/desktop/sni_watcher.py" >"$work/watcher-again.log" 2>&1 &
started+=($!)
wait_for 100 grep -q REGISTERED "$work/watcher-again.log" ||
  fail "the item did not register with the watcher that came back"
stop_program
check_program_log

step "X11: the same display at the same size"
stop_wayland_desktop
# Text drawn as on Wayland, where the toolkit reads the desktop's font
# settings (their defaults here: grayscale, slight hinting) rather than the
# X server's resources: the glyphs' ink then differs in no pixel.
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
  "$(printf 'Xft.antialias:\t1\nXft.hinting:\t1\nXft.hintstyle:\thintslight\nXft.rgba:\tnone\n')"
start_program
xdotool mousemove 1295 815
"$program" --launch Evening >>"$work/program.log" 2>&1 || fail "--launch was refused on X11"
wait_for 100 window '^Evening$' || fail "the display did not appear on X11"
display_boxes 06-x11-display
x11_away=$boxes
[[ "$(client_size)" == "$wayland_size" ]] ||
  fail "the display's client area is $(client_size) on X11, $wayland_size on Wayland"
read -r x y < <(client_origin)
xdotool mousemove $((x + over_x)) $((y + over_y))
display_boxes 07-x11-display-pointer "$pointer_box" "$x11_away"
x11_over=$boxes
stop_program
check_program_log

compare() {
  [[ "$(drawn "$2")" == "$(drawn "$3")" ]] || {
    diff <(drawn "$2") <(drawn "$3") >&2 || true
    fail "$1: the display's boxes differ between X11 (<) and Wayland (>)"
  }
}
compare "the pointer elsewhere" "$x11_away" "$wayland_away"
compare "the pointer over it" "$x11_over" "$wayland_over"
# The place, the name, the reminder's line and the end time alone, then the
# controls too.
(($(drawn "$x11_away" | wc -l) == 4)) || fail "away from the pointer: $(drawn "$x11_away")"
(($(drawn "$x11_over" | wc -l) > 2)) || fail "under the pointer: $(drawn "$x11_over")"
echo "PASS (screenshots in $artefacts)"
