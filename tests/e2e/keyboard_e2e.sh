#!/usr/bin/env bash
# A whole day with the keyboard alone, under openbox: no pointer event at
# all. A list is made from the menu bar; a timer and a reminder are added,
# edited, duplicated, moved, converted and removed with the list's keys; the
# list is launched and its session paused, moved on, its reminder completed
# and its last timer left to run out; the session is found in the history
# and deleted, and every window closed with Escape. Each step checks what it
# did: the stored list, the window shown, the stored session. The keys go
# where the focus is read to be (through AT-SPI, as a screen reader reads
# it): a key that moves the focus is pressed until the control wanted has it,
# never a counted number of times.
#
#   keyboard_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager
start_focus_reader
start_program

# The stored activities, "name=duration" in list order.
activities() { sql 'select c_name || "=" || c_duration from tb_activity order by rowid;' | tr '\n' ' '; }
expect_activities() {
  wait_for 50 bash -c "[[ \"\$(sqlite3 '$data/Content.sdb' \
    'select c_name || \"=\" || c_duration from tb_activity order by rowid;' | tr '\n' ' ')\" == '$1' ]]" ||
    fail "$2: stored activities are '$(activities)', not '$1'"
}
gone() { no_window --onlyvisible --name "$1"; }
# Waits for a dialog by its title, gives it the keyboard and waits for its
# control that takes the first keys (a pattern for expect_focus).
dialog() {
  wait_for 50 window "$1" || fail "no window '$1'"
  focus "$(window "$1")"
  expect_focus "$2" "in '$1', the focus"
}
close_dialog_with() {
  local title=$1
  shift
  xdotool key "$@"
  wait_for 50 gone "$title" || fail "'$title' stayed open"
}
# Presses Tab until the focus is back on the control that had it, once round
# the active window; `tabbed` holds the controls passed on the way.
tab_round() {
  local start seen _
  start=$(ask_focus where)
  seen=$start
  tabbed=()
  for _ in $(seq 15); do
    xdotool key Tab
    seen=$(ask_focus change "$seen" 20) || fail "Tab did not move the focus from '$seen'"
    [[ $seen == "$start" ]] && return 0
    tabbed+=("$seen")
  done
  fail "Tab did not come round to '$start' (passed: ${tabbed[*]})"
}
# Fails when one of the controls passed (tab_round) matches the pattern.
expect_not_tabbed() {
  local control
  for control in "${tabbed[@]}"; do
    # shellcheck disable=SC2053  # the pattern
    [[ $control == $1 ]] && fail "$2: Tab stopped on '$control' (passed: ${tabbed[*]})"
  done
  return 0
}
# A timer's name and a duration in seconds, in the timer editor.
type_timer() {
  xdotool key ctrl+a type "$1"
  move_focus Tab 'spin button:Hours'
  xdotool key ctrl+a type 0
  move_focus Tab 'spin button:Minutes'
  xdotool key ctrl+a type 0
  move_focus Tab 'spin button:Seconds'
  xdotool key ctrl+a type "$2"
}
# Waits until the program shows `1` windows, menus included.
windows_shown() {
  shown_now() { (($(program_windows) == $1)); }
  wait_for 50 shown_now "$1"
}
# The frame keeps the keyboard between steps; a key goes to it.
keys() {
  focus "$frame"
  xdotool key "$@"
}
# Keys for the activity rows: once the frame's focus is on the row named.
row_keys() {
  focus "$frame"
  expect_focus "list item:$1" "in the frame, the focus"
  shift
  xdotool key "$@"
}

step "a list from the Activity menu (the only item open without lists)"
frame_menu a Return
dialog '^Add Activity List\.\.\.$' 'text:*'
xdotool key ctrl+a type "Morning Routine"
close_dialog_with '^Add Activity List' Return
[[ "$(sql 'select c_name from tb_activity_list;')" == "Morning Routine" ]] ||
  fail "the list is not stored"
shot "01-list"

step "Ctrl+N adds a timer to the empty list"
keys ctrl+n
dialog '^Add Timer Activity\.\.\.$' 'text:*'
type_timer "Stretching" 3
close_dialog_with '^Add Timer Activity' Return
expect_activities "Stretching=3 " "Ctrl+N"

step "Ctrl+Shift+N adds a reminder after the selected timer"
keys ctrl+shift+n
dialog '^Add Reminder Activity\.\.\.$' 'text:*'
xdotool key ctrl+a type "Vitamins"
close_dialog_with '^Add Reminder Activity' Return
expect_activities "Stretching=3 Vitamins=0 " "Ctrl+Shift+N"

step "F2 edits the selected reminder"
row_keys 'Vitamins*' F2
dialog '^Edit Reminder Activity\.\.\.$' 'text:*'
xdotool key ctrl+a type "Take My Vitamins"
shot "02-edit-reminder"
close_dialog_with '^Edit Reminder Activity' Return
expect_activities "Stretching=3 Take My Vitamins=0 " "F2"

step "Ctrl+D duplicates it, Alt+Up moves the copy above, Ctrl+T makes it a timer"
row_keys 'Take My Vitamins*' ctrl+d
expect_activities "Stretching=3 Take My Vitamins=0 Take My Vitamins=0 " "Ctrl+D"
# The rows keep the focus after each command: read back, no focusing in
# between.
expect_focus 'list item:Take My Vitamins*' "after Ctrl+D, the focus"
xdotool key alt+Up
expect_activities "Stretching=3 Take My Vitamins=0 Take My Vitamins=0 " "Alt+Up"
expect_focus 'list item:Take My Vitamins*' "after Alt+Up, the focus"
xdotool key alt+Up
expect_activities "Take My Vitamins=0 Stretching=3 Take My Vitamins=0 " "Alt+Up again"
expect_focus 'list item:Take My Vitamins*' "after Alt+Up again, the focus"
xdotool key ctrl+t
expect_activities "Take My Vitamins=1800 Stretching=3 Take My Vitamins=0 " "Ctrl+T"
expect_focus 'list item:Take My Vitamins*' "after Ctrl+T, the focus"
shot "03-converted"

step "Delete asks first; No keeps it, Yes removes it"
xdotool key Delete
dialog '^Removal Confirmation$' 'push button:No'
shot "04-removal-confirmation"
close_dialog_with '^Removal Confirmation$' Return  # No is the default
expect_activities "Take My Vitamins=1800 Stretching=3 Take My Vitamins=0 " "Delete, No"
row_keys 'Take My Vitamins*' Delete
dialog '^Removal Confirmation$' 'push button:No'
close_dialog_with '^Removal Confirmation$' alt+y
expect_activities "Stretching=3 Take My Vitamins=0 " "Delete, Yes"

step "a last timer after the reminder"
row_keys 'Stretching*' Down
expect_focus 'list item:Take My Vitamins*' "after Down, the focus"
xdotool key ctrl+n
dialog '^Add Timer Activity\.\.\.$' 'text:*'
type_timer "Cool Down" 2
close_dialog_with '^Add Timer Activity' Return
expect_activities "Stretching=3 Take My Vitamins=0 Cool Down=2 " "Ctrl+N after the reminder"
shot "05-list-ready"

step "the Menu key opens the selected activity's menu, the Activity menu shows the keys"
before=$(program_windows)
row_keys 'Cool Down*' Menu
windows_shown $((before + 1)) || fail "the Menu key opened no menu"
shot "06-context-menu"
xdotool key Escape
windows_shown "$before" || fail "the context menu stayed open"
keys alt+a
windows_shown $((before + 1)) || fail "the Activity menu did not open"
shot "07-activity-menu"
xdotool key Escape
windows_shown "$before" || fail "the Activity menu stayed open"

step "F1 shows every key; Escape closes it"
keys F1
dialog '^Keyboard Shortcuts$' 'push button:Close'
shot "08-keyboard-shortcuts"
close_dialog_with '^Keyboard Shortcuts$' Escape

step "launch from the Launch button, reached with Shift+Tab"
focus "$frame"
move_focus shift+Tab 'push button:Launch'
xdotool key space
dialog '^Customize This Session\.\.\.$' 'push button:Launch Now'
shot "09-launcher"
# The total time is read, not typed in: Tab goes round without it.
tab_round
expect_not_tabbed 'text:*' "in the launcher"
expect_not_tabbed 'label:*' "in the launcher"
close_dialog_with '^Customize This Session' Return
wait_for 50 window '^Morning Routine$' || fail "the display did not appear"
display=$(window '^Morning Routine$')

step "Space pauses: the 3-second timer does not run out"
focus "$display"
expect_focus 'panel:Morning Routine*' "in the display, the focus"
xdotool key space
status_paused() { "$program" --status | grep -q "paused"; }
wait_for 600 status_paused || fail "Space did not pause the session: $("$program" --status)"
# Paused for certain; now a fixed wait on purpose, the thing tested: longer
# than the timer, so only the pause keeps it from running out.
sleep 4.5
shot "10-paused"
[[ "$(sql 'select count(*) from tb_session_metrics;')" == 0 ]] ||
  fail "the paused timer ran out"

step "Space unpauses, Right moves on to the reminder, Enter completes it"
xdotool key space Right
wait_for 50 bash -c "[[ \$(sqlite3 '$data/Content.sdb' 'select count(*) from tb_session_metrics;') == 1 ]]" ||
  fail "Right did not move on (the first visit is not stored)"
shot "11-reminder"
xdotool key Return
wait_for 50 bash -c "[[ \$(sqlite3 '$data/Content.sdb' 'select count(*) from tb_session_metrics;') == 2 ]]" ||
  fail "Enter did not complete the reminder"

step "the last timer runs out and the session ends by itself"
wait_for 80 gone '^Morning Routine$' || fail "the session did not end"
wait_for 50 window '^Session Viewer$' || fail "the session's results are not shown"
shot "12-session-results"
[[ "$(sql 'select count(*) from tb_session;')" == 1 ]] || fail "the session is not stored"
[[ "$(sql 'select c_name_activity || "=" || c_percent_completed from tb_session_metrics order by rowid;' |
  tr '\n' ' ')" == "Stretching=0 Take My Vitamins=100 Cool Down=100 " ]] ||
  fail "stored visits: $(sql 'select c_name_activity, c_percent_completed from tb_session_metrics;' | tr '\n' ' ')"

step "the viewer's heading is read, not typed in: Tab goes round without it"
focus "$(window '^Session Viewer$')"
tab_round
expect_not_tabbed 'text:*' "in the viewer"
expect_not_tabbed 'label:*' "in the viewer"

step "the history: Select Session (Alt+S) opens the selector; the filter finds the session"
focus "$(window '^Session Viewer$')"
xdotool key alt+s
# It opens with the keyboard in the filter field (the newest session
# selected below it): what is typed straight away is the search.
dialog '^Session Selector$' 'text:Filter'
shot "13-selector-opened"
xdotool type "Morning Routine"
xdotool key Return  # in the filter field: runs the filter, the selector stays
wait_for 50 window '^Session Selector$' ||
  fail "Enter in the filter closed the selector"
expect_focus 'text:Filter' "after Enter in the filter, the focus"
shot "13-selector-filtered"

step "the session's menu from the keyboard deletes it (Menu, Delete Session Data, Selected Session)"
# The keyboard stays in the filter field; Down goes to the rows, on the
# first found. (The selector is made active again first: a notification of
# the session's end may have come between.)
focus "$(window '^Session Selector$')"
expect_focus 'text:Filter' "back in the selector, the focus"
xdotool key Down
expect_focus 'list item:*, Morning Routine, *' "after Down in the filter, the focus"
before=$(program_windows)
xdotool key Menu
windows_shown $((before + 1)) || fail "the selector's menu did not open"
shot "14-selector-menu"
xdotool key d
windows_shown $((before + 2)) || fail "the menu's Delete Session Data did not open"
xdotool key s
dialog '^Removal Confirmation$' 'push button:No'
close_dialog_with '^Removal Confirmation$' alt+y
wait_for 50 bash -c "[[ \$(sqlite3 '$data/Content.sdb' 'select count(*) from tb_session;') == 0 ]]" ||
  fail "the session was not deleted"
[[ "$(sql 'select count(*) from tb_session_metrics;')" == 0 ]] || fail "its visits were not deleted"

step "Escape closes the selector, the viewer and the shortcuts window"
dialog '^Session Selector$' '*'
close_dialog_with '^Session Selector$' Escape
focus "$(window '^Session Viewer$')"
close_dialog_with '^Session Viewer$' Escape
keys F1
dialog '^Keyboard Shortcuts$' 'push button:Close'
close_dialog_with '^Keyboard Shortcuts$' Escape
windows_shown 1 || fail "more than the main frame is shown"
shot "15-only-the-frame"

stop_program
check_program_log
echo "PASS (screenshots in $artefacts)"
