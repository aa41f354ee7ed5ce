#!/usr/bin/env bash
# A launched display comes to the front with the keyboard, under openbox,
# whichever way its session starts: the launcher's "Launch Now" clicked and
# pressed with Alt+L, a Quick Timer from the frame's Tools menu and from the
# tray icon's menu (trayer as the tray), and `--launch` from the command
# line. Each time the display is the window manager's active window, its
# keys work (Space pauses), and the main frame does not cover it. Between
# the ways, `--stop` ends the session and its results window is closed.
#
#   display_front_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager
trayer --edge top --align left --widthtype pixel --width 200 --heighttype pixel --height 32 \
  --SetDockType false --transparent false >"$work/trayer.log" 2>&1 &
started+=($!)
wait_for 50 xdotool search --classname '^trayer$' || fail "the tray host did not start"
start_focus_reader

store_breathe_list 600
start_program

active() { xdotool getactivewindow 2>/dev/null; }
is_active() { [[ "$(active)" == "$1" ]]; }
# True when window $1 stands above window $2 in the window manager's
# stacking (listed bottom to top).
on_top_of() {
  local upper=$1 lower=$2 stack
  stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local order=() id
  for id in $stack; do order+=($((id))); done
  local i upper_at=-1 lower_at=-1
  for i in "${!order[@]}"; do
    [[ ${order[i]} -eq $upper ]] && upper_at=$i
    [[ ${order[i]} -eq $lower ]] && lower_at=$i
  done
  ((upper_at > lower_at && lower_at >= 0))
}
# The session's display: shown, the active window above the frame, with the
# keyboard (Space pauses the session, read back through --status).
expect_display_in_front() {
  local how=$1 title=$2
  wait_for 600 window "^$title\$" || fail "$how: the display did not appear"
  display=$(window "^$title\$")
  wait_for 600 is_active "$display" ||
    fail "$how: the active window is $(active) ($(xdotool getwindowname "$(active)" 2>/dev/null)), not the display $display"
  wait_for 600 on_top_of "$display" "$frame" || fail "$how: the main frame stands above the display"
  wait_for 50 painted "$display" || true
  shot "display-$(echo "$how" | tr -c 'A-Za-z0-9\n' '-')"
  xdotool key space
  status_paused() { "$program" --status | grep -q "paused"; }
  wait_for 600 status_paused || fail "$how: Space in the display did not pause: $("$program" --status)"
}
# --stop ends the session; a stored one shows its results, which Escape
# closes (a Quick Timer stores nothing and shows none).
end_session() {
  "$program" --stop || fail "--stop failed"
  wait_for 600 no_window --onlyvisible --name "^$1\$" || fail "the display stayed after --stop"
  if [[ ${2:-} == results ]]; then
    wait_for 600 window '^Session Viewer$' || fail "the session's results were not shown"
    focus "$(window '^Session Viewer$')"
    xdotool key Escape
    wait_for 600 no_window --onlyvisible --name '^Session Viewer$' ||
      fail "the results window stayed open"
  fi
}
launcher() { window '^Customize This Session\.\.\.$'; }
open_launcher_for() {
  focus "$frame"
  open_launcher
  wait_for 600 is_active "$(launcher)" || fail "the launcher is not active"
}

step "Launch Now clicked"
open_launcher_for
shot "launcher"
click_control "Customize This Session..." "push button" "Launch Now"
expect_display_in_front "Launch Now clicked" Evening
end_session Evening results

step "Alt+L in the launcher"
open_launcher_for
xdotool key alt+l
expect_display_in_front "Alt+L" Evening
end_session Evening results

step "a Quick Timer from the frame's Tools menu"
frame_menu t q
wait_for 600 window '^Edit Timer Activity\.\.\.$' || fail "no quick timer dialog"
focus "$(window '^Edit Timer Activity\.\.\.$')"
xdotool key Return
expect_display_in_front "Tools Quick Timer" "Quick Timer"
end_session "Quick Timer"

step "a Quick Timer from the tray's menu"
focus "$frame"
before=$(program_windows)
wait_for 100 tray_icon_centre || fail "no icon in the tray"
read -r icon_x icon_y < <(tray_icon_centre)
xdotool mousemove --sync "$icon_x" "$icon_y" click 3
more_windows() { (($(program_windows) > before)); }
wait_for 50 more_windows || fail "the tray menu did not open"
# Main Window, Session History, Statistics, Tools: its Quick Timer.
xdotool key Down Down Down Down Right Return
wait_for 600 window '^Edit Timer Activity\.\.\.$' || fail "no quick timer dialog from the tray"
focus "$(window '^Edit Timer Activity\.\.\.$')"
xdotool key Return
expect_display_in_front "tray Quick Timer" "Quick Timer"
end_session "Quick Timer"

step "--launch from the command line, the frame active"
focus "$frame"
wait_for 600 is_active "$frame" || fail "the frame is not active"
"$program" --launch Evening || fail "--launch failed"
expect_display_in_front "--launch" Evening
end_session Evening results

stop_program
check_program_log
echo "PASS (screenshots in $artefacts)"
