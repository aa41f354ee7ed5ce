#!/usr/bin/env bash
# How the program ends and what may run beside it, as a user and the desktop
# see it, under a window manager (openbox) on a private desktop:
#  - SIGTERM while the activity editor, a question box, the backup's file
#    chooser, the session launcher, the About window or the display's
#    context menu is open ends the program with status 0, without a
#    sanitizer report or a toolkit critical, and with the lists and a
#    running session stored;
#  - a session that ends while the About window is open leaves that window
#    in front with the focus; its results follow once it is closed;
#  - one copy per per-user folder, with or without XDG_RUNTIME_DIR.
# Screenshots are kept in the artefact folder. Every process started here is
# ended by its id.
#
#   exit_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager
start_focus_reader

gone() { no_window --onlyvisible --name "$1"; }
# The program's output since `mark` lines: no sanitizer report, crash or
# toolkit warning or critical.
log_mark=0
check_new_output() {
  local problems
  problems=$(tail -n +$((log_mark + 1)) "$work/program.log" |
    grep -E 'AddressSanitizer|LeakSanitizer|runtime error|double free|free\(\)|Segmentation|Aborted|(Gtk|Gdk|GLib|GLib-GObject|GLib-GIO|Pango)-(WARNING|CRITICAL)' ||
    true)
  [[ -z "$problems" ]] || fail "$1: the program reported: $problems"
  log_mark=$(wc -l <"$work/program.log")
}

step "one copy per per-user folder, with XDG_RUNTIME_DIR set or not"
runtime=$XDG_RUNTIME_DIR
refused() {  # refused WHAT: a copy started now shows the refusal and ends, changing nothing
  local before second
  wait_files_quiet
  before=$(per_user_listing)
  (cd "$root" && exec "$program") >"$work/second.log" 2>&1 &
  second=$!
  started+=($second)
  wait_for 100 window '^Application Error$' || fail "$1: the second copy showed no refusal"
  shot "refused-$2"
  focus "$(window '^Application Error$')"
  xdotool key Return
  wait_for 50 bash -c "! kill -0 $second" || fail "$1: the refused copy did not end"
  [[ $(count_windows --onlyvisible --name '^Quillmark$') -eq 1 ]] ||
    fail "$1: the refused copy made a window"
  [[ "$before" == "$(per_user_listing)" ]] ||
    fail "$1: the refused copy touched the per-user files"
}
unset XDG_RUNTIME_DIR
start_program
export XDG_RUNTIME_DIR=$runtime
[[ -e "$data/Instance.lock" ]] || fail "no lock file in the per-user folder"
refused "first without a runtime folder, second with one" 1
unset XDG_RUNTIME_DIR
refused "both without a runtime folder" 2
export XDG_RUNTIME_DIR=$runtime
stop_program
start_program
unset XDG_RUNTIME_DIR
refused "first with a runtime folder, second without" 3
export XDG_RUNTIME_DIR=$runtime
check_new_output "the copies"

# Long enough for a loaded machine to open a window or a menu over a running
# session before it ends by itself; the About step waits for that end.
step "a list with a 15-second timer"
press_tool "Add New Activity List"
wait_for 50 window '^Add Activity List\.\.\.$' || fail "no list dialog"
focus "$(window '^Add Activity List\.\.\.$')"
xdotool key ctrl+a type "Evening"
xdotool key Return
wait_for 50 gone '^Add Activity List' || fail "the list dialog stayed open"
press_tool "Add New Timer Activity"
wait_for 50 window '^Add Timer Activity\.\.\.$' || fail "no timer dialog"
focus "$(window '^Add Timer Activity\.\.\.$')"
xdotool key ctrl+a type "Breathe"
xdotool key Tab ctrl+a type 0
xdotool key Tab ctrl+a type 0
xdotool key Tab ctrl+a type 15
xdotool key Return
wait_for 50 gone '^Add Timer Activity' || fail "the timer dialog stayed open"
lists_before=$(sql 'select c_name from tb_activity_list; select c_name || "=" || c_duration from tb_activity;' | tr '\n' ' ')
[[ "$lists_before" == "Evening Breathe=15 " ]] || fail "stored lists: $lists_before"
stop_program
check_new_output "the list"

# Each case opens its window, sends SIGTERM and expects status 0 with the
# lists unchanged.
open_editor() {
  press_tool "Add New Timer Activity"
  wait_for 50 window '^Add Timer Activity\.\.\.$' || fail "no timer editor"
  focus "$(window '^Add Timer Activity\.\.\.$')"
  xdotool key ctrl+a type "Not Kept"  # typed, never accepted
}
open_question() {
  frame_menu a x  # the Activity menu's "Exit", which asks while a session runs
  wait_for 50 window '^Terminate Session\?$' || fail "no question box"
}
open_file_chooser() {
  frame_menu t b
  wait_for 50 window '^Database Backup$' || fail "no backup dialog"
  focus "$(window '^Database Backup$')"
  xdotool key Return  # "Save Database File", the default button
  wait_for 50 window '^Save Database File$' || fail "no file chooser"
}
open_context_menu() {  # the display's, which runs a loop of its own
  local display WINDOW X Y WIDTH HEIGHT SCREEN before
  display=$(window '^Evening$')
  eval "$(xdotool getwindowgeometry --shell "$display")"
  before=$(program_windows)
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
  more_windows() { (($(program_windows) > before)); }
  wait_for 50 more_windows || fail "no context menu"
}
open_about() {
  frame_menu h a
  wait_for 50 window '^About Quillmark' || fail "no About window"
}
start_session() {
  open_launcher
  focus "$(window '^Customize This Session\.\.\.$')"
  xdotool key Return
  wait_for 50 window '^Evening$' || fail "the display did not appear"
}

sessions=0
for name in editor question file_chooser launcher about context_menu; do
  step "SIGTERM with the $name open"
  start_program
  during_session=false
  if [[ $name == question || $name == context_menu ]]; then
    start_session
    focus "$(window '^Evening$')"
    xdotool key space  # paused: it runs until the end of the program
    during_session=true
  fi
  "open_$name"
  shot "sigterm-$name"
  stop_program
  check_new_output "SIGTERM with the $name open"
  lists=$(sql 'select c_name from tb_activity_list; select c_name || "=" || c_duration from tb_activity;' | tr '\n' ' ')
  [[ "$lists" == "$lists_before" ]] || fail "$name: the lists changed to: $lists"
  if $during_session; then
    sessions=$((sessions + 1))
  fi
  [[ "$(sql 'select count(*) from tb_session;')" == $sessions ]] ||
    fail "$name: stored sessions: $(sql 'select count(*) from tb_session;'), expected $sessions"
done
[[ "$(sql 'select count(*) from tb_session_metrics where c_name_activity = "Breathe";')" == $sessions ]] ||
  fail "the interrupted sessions' visits are not stored"
[[ -z "$(ls "$root"/Content-*.sdb "$HOME"/Content-*.sdb 2>/dev/null)" ]] ||
  fail "the cancelled backup saved a copy"

step "a session ends while the About window is open"
start_program
stored_before=$(sql 'select count(*) from tb_session;')
start_session
open_about
about=$(window '^About Quillmark')
focus "$about"
shot "about-during-session"
wait_for 600 gone '^Evening$' || fail "the session did not end"
# Stored, so the program has gone through the session's end, which shows the
# frame and the results unless a dialog holds them back.
session_stored() { [[ "$(sql 'select count(*) from tb_session;')" -gt $stored_before ]]; }
wait_for 100 session_stored || fail "the ended session is not stored"
shot "about-after-session"
[[ "$(xdotool getactivewindow)" == "$about" ]] ||
  fail "the About window lost the focus to $(xdotool getwindowname "$(xdotool getactivewindow)")"
gone '^Session Viewer$' || fail "the session viewer came up over the About window"
[[ "$(sql 'select count(*) from tb_session;')" == $((sessions + 1)) ]] ||
  fail "the session that ended is not stored"
xdotool key Escape
wait_for 50 gone '^About Quillmark' || fail "Escape did not close the About window"
wait_for 50 window '^Session Viewer$' || fail "the session's results did not follow"
viewer=$(window '^Session Viewer$')
wait_for 30 bash -c "[[ \$(xdotool getactivewindow) == $viewer ]]" ||
  fail "the session viewer is not the active window"
shot "viewer-after-about"
xdotool key Escape  # the viewer's "Close"
wait_for 50 gone '^Session Viewer$' || fail "the session viewer did not take Escape"
stop_program
check_new_output "the session under the About window"
check_program_log
echo "PASS (screenshots in $artefacts)"
