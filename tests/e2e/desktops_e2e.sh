#!/usr/bin/env bash
# What the windows keep and offer on each desktop.
#
# On Wayland (weston nested in the private X server), where a program can
# neither read nor set its windows' places: from a Settings.xml that places
# every window, two runs that open the session viewer, the statistics window
# (stored smaller than it can be) and a quick timer's display, maximise and
# restore the main frame and the display, and put the display in full screen
# and back, leave every stored position as written, the sizes the windows
# had, and each state as it was last set. The display's Always On Top is
# disabled there. A start on X11 then opens the main frame where it was
# stored. Each menu with a ticked item (View, Settings, the display's) shows
# at the first quick press of its key, a fresh program's first menu
# included.
#
# On X11: with no window manager the item is disabled with its reason;
# under openbox, which keeps windows above, it is offered and keeps the
# display above.
#
#   desktops_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/desktops-*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1300x820

# Under Wayland xdotool sees no window: the windows are waited for through
# the focus reader, on the screen, the bus and the settings file.
start_program_wayland() {
  start_program
  wait_screen_change "the main frame under Wayland"
}

# The screen below weston's panel (whose clock ticks), as a checksum.
screen() { import -window root -crop 1280x760+0+40 rgb:- 2>/dev/null | md5sum; }
screen_settled() {
  local first
  first=$(screen)
  sleep 0.2
  [[ "$(screen)" == "$first" ]]
}
# After a key: waits until the screen differs from $last_screen and then
# holds still (the windows drawn), and keeps it as $last_screen.
last_screen=
screen_changed() { [[ "$(screen)" != "$last_screen" ]] && screen_settled; }
wait_screen_change() {
  wait_for 200 screen_changed || fail "the screen did not change for $1"
  last_screen=$(screen)
}
key_and_wait() {
  last_screen=$(screen)
  xdotool key "$1"
  wait_screen_change "$2"
}

# One stored value of Settings.xml.
setting() { sed -n "s/.*<$1 value=\"\([^\"]*\)\".*/\1/p" "$(settings)"; }
setting_is() { [[ "$(setting "$1")" == "$2" ]]; }
wait_setting() {
  wait_for 100 setting_is "$1" "$2" || fail "$1 is stored as '$(setting "$1")', not '$2'"
}

declare -A placed=(
  [window_main]="150 60 420 520"
  [window_session]="760 200 400 360"
  # Smaller than the statistics window can be: it opens larger.
  [window_statistics]="420 90 300 200"
  [window_display_large]="300 120 700 500"
)
prefixes=(window_main window_session window_statistics window_display_large)

step "Wayland: a first run"
start_wayland_desktop
wait_for 100 screen_settled || fail "weston's desktop was not drawn"
last_screen=$(screen)
write_placements
start_program_wayland
# View, "&Session Results", closed with Escape; View, "S&tatistics".
key_and_wait alt+v "the View menu"
key_and_wait s "the session viewer"
shot desktops-wayland-viewer
key_and_wait Escape "the session viewer to close"
key_and_wait alt+v "the View menu"
xdotool key t
wait_for 100 bash -c "! grep -q '<window_statistics_size_x value=\"300\"' '$(settings)'" ||
  fail "the statistics window's size was not stored"
wait_for 100 screen_settled
shot desktops-wayland-statistics
key_and_wait Escape "the statistics window to close"
# weston maximises the focused window with Super+Shift+M, and restores it.
xdotool key super+shift+m
wait_setting window_main_maximized true
xdotool key super+shift+m
wait_setting window_main_maximized false
# A quick timer (Tools, "&Quick Timer") opens the display.
key_and_wait alt+t "the Tools menu"
key_and_wait q "the quick timer dialog"
# The dialog opens on the press of q, which may reach its name field too.
xdotool key ctrl+a
xdotool type "Quick Timer"
last_screen=$(screen)
xdotool key Return
wait_for 100 bash -c "'$program' --status | grep -q running" || fail "no quick timer runs"
wait_screen_change "the display"
# Paused, the screen holds still. The display takes the keyboard once weston
# has given it the focus: Space is pressed again until the session pauses.
paused() { "$program" --status | grep -q paused; }
for _ in $(seq 10); do
  paused && break
  xdotool key space
  wait_for 20 paused || true
done
paused || fail "the quick timer did not pause"
wait_for 100 screen_settled
# The display's menu holds ticked items: it shows at the first press.
key_and_wait Menu "the display's menu"
shot desktops-wayland-menu
key_and_wait Escape "the display's menu to close"
xdotool key F11
wait_setting display_fullscreen true
xdotool key Escape
wait_setting display_fullscreen false
xdotool key super+shift+m
wait_setting window_display_large_maximized true
xdotool key super+shift+m
wait_setting window_display_large_maximized false
wait_files_quiet
stop_program

# Positions as written; sizes as the windows had them; the states as last set.
check_stored() {
  local label=$1 prefix x y width height want_x want_y want_width want_height
  for prefix in "${prefixes[@]}"; do
    read -r x y width height <<<"$(stored "$prefix")"
    read -r want_x want_y want_width want_height <<<"${placed[$prefix]}"
    [[ "$x $y" == "$want_x $want_y" ]] ||
      fail "$label: $prefix's position stored as $x,$y, written as $want_x,$want_y"
    if [[ $prefix == window_statistics ]]; then
      ((width > want_width && height > want_height)) ||
        fail "$label: the statistics window's size stored as ${width}x$height, not the larger one it opened at"
    else
      [[ "$width $height" == "$want_width $want_height" ]] ||
        fail "$label: $prefix's size stored as ${width}x$height, written as ${want_width}x$want_height"
    fi
  done
  for prefix in window_main window_session window_statistics window_display_large; do
    setting_is "${prefix}_maximized" false || fail "$label: $prefix is stored maximised"
  done
  setting_is display_fullscreen false || fail "$label: the display is stored in full screen"
}
check_stored "the first Wayland run"
statistics_size=$(stored window_statistics | cut -d' ' -f3-)

# The sizes stored read back as they were: a second run changes nothing.
step "Wayland: a second run"
start_program_wayland
# A fresh program: Settings, with ticked items, at the first press too.
key_and_wait alt+s "the Settings menu"
shot desktops-wayland-settings
key_and_wait Escape "the Settings menu to close"
key_and_wait alt+v "the View menu"
xdotool key t
wait_for 100 screen_settled
key_and_wait Escape "the statistics window to close"
wait_files_quiet
stop_program
check_stored "the second Wayland run"
[[ "$(stored window_statistics | cut -d' ' -f3-)" == "$statistics_size" ]] ||
  fail "the statistics window's size changed from $statistics_size to $(stored window_statistics)"
stop_wayland_desktop

step "X11 without a window manager"
# Read through AT-SPI from here on; the dark theme for the menu's picture.
[[ -n "${focus_reader_PID:-}" ]] || start_focus_reader
GTK_THEME=Adwaita:dark start_program
read -r x y _ <<<"$(xdotool getwindowgeometry "$frame" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p')"
[[ "$x $y" == "150 60" ]] || fail "on X11 the main frame opened at $x,$y, stored at 150,60"

quick_timer_menu() {
  xdotool windowfocus --sync "$frame" key alt+t q
  wait_for 100 window '^Edit Timer Activity\.\.\.$' || fail "$1: no quick timer dialog"
  xdotool windowfocus --sync "$(window '^Edit Timer Activity\.\.\.$')" key Return
  wait_for 100 window '^Quick Timer$' || fail "$1: the display did not open"
  display=$(window '^Quick Timer$')
  focus "$display"
  xdotool key space Menu
}
# "enabled|disabled DESCRIPTION" of the shown menu item.
always_on_top_item() {
  local said
  said=$(ask_focus item 30 "check menu item|Always On Top") || fail "$1: $said"
  echo "$said"
}
quick_timer_menu "no window manager"
item=$(always_on_top_item "no window manager")
[[ "$item" == "disabled Not available: no window manager runs to keep the window on top." ]] ||
  fail "without a window manager, Always On Top reads '$item'"
shot desktops-x11-bare-menu-dark
xdotool key Escape
stop_program

step "X11 under openbox"
start_window_manager
start_program
quick_timer_menu "openbox"
item=$(always_on_top_item "openbox")
[[ "$item" == "enabled" ]] || fail "under openbox, Always On Top reads '$item'"
shot desktops-openbox-menu
# Fullscreen, then Always On Top.
xdotool key Down Down Return
above() { xprop -id "$display" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
wait_for 100 above || fail "under openbox the display is not kept above: $(xprop -id "$display" _NET_WM_STATE)"
wait_setting display_always_on_top true
stop_program

check_program_log
echo "desktops_e2e: positions kept and sizes stored under Wayland, Always On Top offered where it works"
