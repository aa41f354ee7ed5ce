#!/usr/bin/env bash
# The windows keep their place and size: the main frame, the display window
# and the session viewer are opened, the program is started three times and
# the display goes to full screen and back (F11, then Escape) three times,
# first on a bare X server, then under a window manager (openbox). After each
# step the size each window really has and the one stored in Settings.xml
# must be what they were at the start, and the stored place must be where
# the window's frame really is (_NET_FRAME_EXTENTS counted once).
#
#   geometry_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/geometry-*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800

settings() { echo "$data/Settings.xml"; }
# The stored placement of a window, "x y width height", by its key prefix.
stored() {
  local prefix=$1 key values=()
  for key in pos_x pos_y size_x size_y; do
    values+=("$(sed -n "s/.*<${prefix}_${key} value=\"\(-\?[0-9]*\)\".*/\1/p" "$(settings)")")
  done
  echo "${values[*]}"
}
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
is_real() { [[ "$(real "$1")" == "$2" ]]; }

# View menu: "&Display Window", "&Session Results".
open_windows() {
  xdotool windowfocus --sync "$frame" key alt+v d
  wait_for 100 window '^Display Window$' || fail "the display window did not open"
  display=$(window '^Display Window$')
  xdotool windowfocus --sync "$frame" key alt+v s
  wait_for 100 window '^Session Viewer$' || fail "the session viewer did not open"
  viewer=$(window '^Session Viewer$')
}

# The placements the program starts from: "x y width height" of each
# window's frame corner and client area.
prefixes=(window_main window_display_large window_session)
declare -A placed=(
  [window_main]="100 60 420 520"
  [window_display_large]="300 120 700 500"
  [window_session]="760 200 400 360"
)
write_settings() {
  mkdir -p "$data"
  chmod 700 "$data"
  local prefix key values
  {
    echo '<?xml version="1.0" standalone="no" ?>'
    echo '<settings value="">'
    for prefix in window_main window_session; do
      read -ra values <<<"${placed[$prefix]}"
      for key in 0 1 2 3; do
        echo "    <${prefix}_$(keyname $key) value=\"${values[key]}\" />"
      done
    done
    echo '    <themes value="default">'
    echo '        <theme value="">'
    read -ra values <<<"${placed[window_display_large]}"
    for key in 0 1 2 3; do
      echo "            <window_display_large_$(keyname $key) value=\"${values[key]}\" />"
    done
    echo '        </theme>'
    echo '    </themes>'
    echo '</settings>'
  } >"$(settings)"
}
keyname() { local names=(pos_x pos_y size_x size_y); echo "${names[$1]}"; }

# Opens the display and the viewer, and waits for each window to stand where
# it was placed.
check_real() {
  local label=$1 i ids
  open_windows
  ids=("$frame" "$display" "$viewer")
  for i in 0 1 2; do
    wait_for 100 is_real "${ids[i]}" "${placed[${prefixes[i]}]}" ||
      fail "$label: ${prefixes[i]} is at $(real "${ids[i]}"), placed at ${placed[${prefixes[i]}]}"
  done
}
check_stored() {
  local label=$1 prefix
  for prefix in "${prefixes[@]}"; do
    [[ "$(stored "$prefix")" == "${placed[$prefix]}" ]] ||
      fail "$label: $prefix stored as $(stored "$prefix"), placed at ${placed[$prefix]}"
  done
}

# Three starts and three full-screen toggles; `with` names the desktop.
starts_and_toggles() {
  local with=$1 run toggle
  rm -rf "$data"
  write_settings
  for run in 1 2 3; do
    step "$with: start $run"
    start_program
    check_real "$with, start $run"
    shot "geometry-$with-start-$run"
    stop_program
    check_stored "$with, start $run"
  done

  step "$with: full screen and back, three times"
  start_program
  check_real "$with, before full screen"
  for toggle in 1 2 3; do
    xdotool windowfocus --sync "$display" key F11
    wait_for 100 bash -c "[[ \"\$(xwininfo -id $display | awk '/Width:/ {print \$NF}')\" == 1280 ]]" ||
      fail "$with: the display did not go to full screen"
    [[ $toggle -eq 1 ]] && shot "geometry-$with-full-screen"
    xdotool windowfocus --sync "$display" key Escape
    wait_for 100 is_real "$display" "${placed[window_display_large]}" ||
      fail "$with: after full screen $toggle the display is at $(real "$display")"
  done
  stop_program
  check_stored "$with, after full screen"
}

starts_and_toggles bare
start_window_manager
starts_and_toggles openbox
echo "geometry_e2e: every window kept its place and size"
