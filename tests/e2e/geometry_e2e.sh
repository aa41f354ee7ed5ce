#!/usr/bin/env bash
# The windows keep their place and size. From a Settings.xml that places the
# main frame, the display window, the session viewer and the statistics
# window, the program is started three times (the viewer also closed and
# shown again); at each start the display's session goes to full screen and
# back and is ended with --stop, the main frame is brought forward with
# --show (under openbox also from minimised) and then moved, and the next
# start finds it where it was moved. The display then goes to full screen
# and back (F11, then Escape) three times. First on a bare X server, then
# under a window manager (openbox). Each window must stand where it was
# placed, with the client size stored (the window manager's frame, from
# _NET_FRAME_EXTENTS, counted once), and the stored placements must not
# change but by the move.
#
#   geometry_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/geometry-*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800

# Where a window's frame really is and how large its client area is:
# "x y width height", the place being the client's corner less the frame's
# left and top extents when a window manager frames it.
real() {
  local id=$1 x y width height left=0 top=0 extents
  eval "$(xwininfo -id "$id" | awk '
    /Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}
    /Width:/ {print "width=" $NF} /Height:/ {print "height=" $NF}')"
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  if [[ -n "$extents" ]]; then
    IFS=, read -r left _ top _ <<<"$extents"
  fi
  echo "$((x - left)) $((y - top)) $width $height"
}

# View, "&Session Results" shows the viewer, "S&tatistics" the statistics
# window; a quick timer of half an hour
# (Tools, "&Quick Timer") the display, titled with the timer's name (a
# session hides the viewer, so it is opened first).
open_viewer() {
  xdotool windowfocus --sync "$frame" key alt+v s
  wait_for 100 window '^Session Viewer$' || fail "the session viewer did not open"
  viewer=$(window '^Session Viewer$')
}
viewer_closed() { ! window '^Session Viewer$'; }
open_statistics() {
  xdotool windowfocus --sync "$frame" key alt+v t
  wait_for 100 window '^Statistics$' || fail "the statistics window did not open"
  statistics=$(window '^Statistics$')
}
open_display() {
  xdotool windowfocus --sync "$frame" key alt+t q
  wait_for 100 window '^Edit Timer Activity\.\.\.$' || fail "no quick timer dialog"
  xdotool windowfocus --sync "$(window '^Edit Timer Activity\.\.\.$')" key Return
  wait_for 100 window '^Quick Timer$' || fail "the display window did not open"
  display=$(window '^Quick Timer$')
}

# The placements the program starts from: "x y width height" of each
# window's frame corner and client area.
prefixes=(window_main window_display_large window_session window_statistics)
declare -A placed=(
  [window_main]="100 60 420 520"
  [window_display_large]="300 120 700 500"
  [window_session]="760 200 400 360"
  [window_statistics]="420 90 640 450"
)

# Opens the viewer, then the display, and waits for each window to stand
# where it was placed.
check_real() {
  local label=$1
  wait_for_placed "$label" "$frame" window_main
  open_viewer
  wait_for_placed "$label" "$viewer" window_session
  shot "geometry-$label-viewer"
  xdotool windowfocus --sync "$viewer" key Escape
  wait_for 100 viewer_closed || fail "$label: the viewer did not close"
  open_viewer
  wait_for_placed "$label, shown again" "$viewer" window_session
  open_statistics
  wait_for_placed "$label" "$statistics" window_statistics
  open_display
  wait_for_placed "$label" "$display" window_display_large
}
# The main frame's window holds its menu bar above the client area: its
# height is compared with what it was at the first start instead.
declare -A first_real
matches_placed() {
  local now
  now=$(real "$1")
  if [[ $2 == window_main ]]; then
    [[ "${now% *}" == "${placed[$2]% *}" ]] &&
      [[ -z "${first_real[$2]:-}" || "$now" == "${first_real[$2]}" ]]
  else
    [[ "$now" == "${placed[$2]}" ]]
  fi
}
wait_for_placed() {
  wait_for 100 matches_placed "$2" "$3" ||
    fail "$1: $3 is at $(real "$2"), placed at ${placed[$3]} (first seen at ${first_real[$3]:-})"
  first_real[$3]=${first_real[$3]:-$(real "$2")}
}
check_stored() {
  local label=$1 prefix
  for prefix in "${prefixes[@]}"; do
    [[ "$(stored "$prefix")" == "${placed[$prefix]}" ]] ||
      fail "$label: $prefix stored as $(stored "$prefix"), placed at ${placed[$prefix]}"
  done
}

# Under a window manager the display then covers the screen; on a bare X
# server the toolkit's own full screen only moves and stretches it.
is_full_screen() {
  if [[ $1 == bare ]]; then
    [[ "$(real "$display")" != "${placed[window_display_large]}" ]]
  else
    [[ "$(real "$display")" == "0 0 1280 800" ]]
  fi
}

# The frame's stored placement matches where it stands.
frame_stored_where_it_stands() {
  local now
  now=$(real "$frame")
  [[ "$(stored window_main)" == "${now% * *} ${placed[window_main]#* * }" ]]
}
# With the display of check_real shown: full screen and back, the session
# ended with --stop (the display hidden while the frame stays), the frame
# minimised and brought back with --show, and moved. The frame stands where
# it was and where it was moved, and its stored placement says so; what is
# placed for it from then on is where it was moved.
session_show_and_move() {
  local label=$1 run=$2 x y
  xdotool windowfocus --sync "$display" key F11
  wait_for 100 is_full_screen "$with" || fail "$label: the display did not go to full screen"
  xdotool windowfocus --sync "$display" key Escape
  wait_for 100 matches_placed "$display" window_display_large ||
    fail "$label: after full screen the display is at $(real "$display")"
  "$program" --stop || fail "$label: --stop failed"
  wait_for 100 no_window --onlyvisible --name '^Quick Timer$' || fail "$label: the display stayed"
  "$program" --show || fail "$label: --show failed"
  wait_for_placed "$label, the session ended and --show" "$frame" window_main
  if [[ $with == openbox ]]; then  # (only a window manager minimises)
    xdotool windowfocus --sync "$frame" key alt+F4
    wait_for 100 bash -c "xprop -id $frame WM_STATE | grep -q Iconic" ||
      fail "$label: closing the frame did not minimise it"
    "$program" --show || fail "$label: --show failed"
    wait_for 100 bash -c "xprop -id $frame WM_STATE | grep -q Normal" ||
      fail "$label: --show did not bring the frame back"
    wait_for_placed "$label, minimised and shown again" "$frame" window_main
  fi
  wait_files_quiet
  check_stored "$label, after the session and --show"
  # Moved by the window manager's own means: the frame's corner then stands
  # where it is read to be.
  x=$((100 + 30 * run))
  y=$((60 + 40 * run))
  xdotool windowmove "$frame" "$x" "$y"
  moved() { [[ "$(real "$frame")" != "${first_real[window_main]}" ]]; }
  wait_for 100 moved || fail "$label: the frame did not move"
  wait_for 100 frame_stored_where_it_stands ||
    fail "$label: the frame moved to $(real "$frame"), stored as $(stored window_main)"
  first_real[window_main]=$(real "$frame")
  placed[window_main]="${first_real[window_main]% * *} ${placed[window_main]#* * }"
}

# Three starts and three full-screen toggles; `with` names the desktop.
starts_and_toggles() {
  local run toggle
  with=$1
  first_real=()
  placed[window_main]="100 60 420 520"
  rm -rf "$data"
  write_placements
  for run in 1 2 3; do
    step "$with: start $run"
    start_program
    check_real "$with-start-$run"
    shot "geometry-$with-start-$run"
    session_show_and_move "$with, start $run" "$run"
    stop_program
    check_stored "$with, start $run"
  done

  step "$with: full screen and back, three times"
  start_program
  check_real "$with-before-full-screen"
  for toggle in 1 2 3; do
    xdotool windowfocus --sync "$display" key F11
    wait_for 100 is_full_screen "$with" ||
      fail "$with: the display did not go to full screen: $(real "$display")"
    [[ $toggle -eq 1 ]] && shot "geometry-$with-full-screen"
    xdotool windowfocus --sync "$display" key Escape
    wait_for 100 matches_placed "$display" window_display_large ||
      fail "$with: after full screen $toggle the display is at $(real "$display")"
  done
  stop_program
  check_stored "$with, after full screen"
}

starts_and_toggles bare
start_window_manager
starts_and_toggles openbox
check_program_log
echo "geometry_e2e: every window kept its place and size"
