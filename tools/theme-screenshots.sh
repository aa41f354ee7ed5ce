#!/usr/bin/env bash
# Screenshots of the windows under each GTK theme, to look at after a change
# of colours: runs the window tests (each on a private X server of its own)
# with GTK_THEME set and leaves their screenshots in
# build/theme-screenshots/<theme>/ (or under $QUILLMARK_BUILD_DIR). The
# themes are GTK's own, so nothing needs installing. Run after tools/build.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
out=$build_dir/theme-screenshots
tests=(ui/main_frame_test ui/dialogs_test ui/history_windows_test
       maintenance/maintenance_windows_test display/display_window_test)
status=0
for theme in Adwaita Adwaita:dark HighContrast HighContrastInverse; do
  folder=$out/${theme/:/-}
  rm -rf "$folder"
  mkdir -p "$folder"
  for test in "${tests[@]}"; do
    (cd "$root" && GTK_THEME=$theme QUILLMARK_SCREENSHOT_DIR=$folder \
      "$build_dir/$test" >"$folder/$(basename "$test").log" 2>&1) || {
      echo "$test failed under $theme: see $folder/$(basename "$test").log" >&2
      status=1
    }
  done
  echo "$theme: $(find "$folder" -name '*.png' | wc -l) screenshots in $folder"
done
exit $status
