#!/usr/bin/env bash
# Windows stored off the screen open on it. On a bare 1024x600 X server (no
# window manager to move them), from a Settings.xml that places the main
# frame, the session viewer, the statistics window and the display far to
# the right, at negative positions, and as a 1920x1080 screen's layout, each
# window must open wholly on screen, keeping its width where it fits; after
# a start and SIGTERM without moves the stored placements are as written.
#
#   offscreen_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/offscreen-*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
screen_width=1024
screen_height=600
start_desktop "${screen_width}x${screen_height}"

prefixes=(window_main window_session window_statistics window_display_large)

declare -A placed
write_settings() {
  rm -rf "$data"
  write_placements
}

# "x y width height" of a window as the X server has it.
geometry() {
  xdotool getwindowgeometry "$1" |
    sed -n 's/.*Position: \(-\?[0-9]*\),\(-\?[0-9]*\).*/\1 \2/p; s/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' |
    tr '\n' ' '
}
# Whether window $1 stands wholly on screen and, where $2 is given, is that
# wide (the stored width, kept where it fits).
on_screen() {
  local x y width height
  read -r x y width height <<<"$(geometry "$1")"
  [[ -n "$height" ]] && ((x >= 0 && y >= 0 && x + width <= screen_width &&
    y + height <= screen_height)) && [[ -z "${2:-}" || "$width" == "$2" ]]
}
# Waits for window $2 (title pattern) to stand on screen; its id in $shown.
check_window() {
  local label=$1 title=$2 width=${3:-}
  wait_for 100 window "$title" || fail "$label: no window $title"
  shown=$(window "$title")
  wait_for 100 on_screen "$shown" "$width" ||
    fail "$label: $title stands at $(geometry "$shown") on a ${screen_width}x${screen_height} screen (width ${width:-any} expected)"
}
# The stored width when the window fits on the screen, else nothing.
fitting_width() {
  local width
  read -r _ _ width _ <<<"${placed[$1]}"
  ((width <= screen_width)) && echo "$width"
}

off_screen_start() {
  local label=$1 prefix
  step "$label"
  write_settings
  start_program
  check_window "$label" '^Quillmark$' "$(fitting_width window_main)"
  # View, "&Session Results"; then View, "S&tatistics"; then a quick timer
  # (Tools, "&Quick Timer"), whose display a session opens and which hides
  # the viewer.
  xdotool windowfocus --sync "$frame" key alt+v s
  check_window "$label" '^Session Viewer$' "$(fitting_width window_session)"
  xdotool windowfocus --sync "$frame" key alt+v t
  check_window "$label" '^Statistics$' "$(fitting_width window_statistics)"
  xdotool windowfocus --sync "$frame" key alt+t q
  wait_for 100 window '^Edit Timer Activity\.\.\.$' || fail "$label: no quick timer dialog"
  xdotool windowfocus --sync "$(window '^Edit Timer Activity\.\.\.$')" key Return
  check_window "$label" '^Quick Timer$' "$(fitting_width window_display_large)"
  shot "offscreen-$label"
  wait_files_quiet
  stop_program
  for prefix in "${prefixes[@]}"; do
    [[ "$(stored "$prefix")" == "${placed[$prefix]}" ]] ||
      fail "$label: $prefix stored as $(stored "$prefix"), written as ${placed[$prefix]}"
  done
}

placed=(
  [window_main]="5000 -3000 420 520"
  [window_session]="5000 200 400 360"
  [window_statistics]="5200 90 640 450"
  [window_display_large]="5000 120 700 500"
)
off_screen_start far-right

placed=(
  [window_main]="-3000 -2000 420 520"
  [window_session]="-400 -100 400 360"
  [window_statistics]="-10 -10 640 450"
  [window_display_large]="-700 300 700 500"
)
off_screen_start negative

# A layout made on a 1920x1080 screen: windows wider and taller than this one.
placed=(
  [window_main]="1400 100 500 900"
  [window_session]="1300 600 600 440"
  [window_statistics]="200 100 1600 900"
  [window_display_large]="0 0 1920 1080"
)
off_screen_start full-hd-layout

check_program_log
echo "offscreen_e2e: every window opened on screen and its stored placement stayed"
