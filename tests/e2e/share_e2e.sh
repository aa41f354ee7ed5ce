#!/usr/bin/env bash
# Starting at login and sharing a list, as a user does it, on a desktop of
# its own under openbox: Settings › "Start Quillmark When I Log In" writes
# the autostart entry (a valid one, starting this program hidden) and, a
# second time, removes it; a ready routine made from the empty first start
# is exported to a file, imported on a fresh home as a list equal to it in
# every stored field (new GUIDs), and imported again as "… (2)"; a bad file
# is refused with a message and changes nothing; `--hidden` starts with no
# window but the tray icon (trayer as the tray), whose click brings the
# frame, and without a tray with the frame minimised. Every process started
# here is ended by its id.
#
#   share_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager
start_focus_reader

entry=$XDG_CONFIG_HOME/autostart/org.quillmark.Quillmark.desktop
executable=$(readlink -f "$program")
gone() { ! window "$1"; }
missing() { [[ ! -e "$1" ]]; }

step "the login item writes the autostart entry"
start_program
frame_menu s l
wait_for 100 test -f "$entry" || fail "no autostart entry at $entry"
shot "01-entry-written"
grep -qx "Type=Application" "$entry" || fail "the entry is no application: $(cat "$entry")"
grep -qx "Name=Quillmark" "$entry" || fail "the entry has no name: $(cat "$entry")"
grep -qx "TryExec=$executable" "$entry" || fail "the entry tries no $executable: $(cat "$entry")"
if [[ "$executable" =~ ^[A-Za-z0-9_./+-]+$ ]]; then
  grep -qx "Exec=$executable --hidden" "$entry" ||
    fail "the entry does not start $executable hidden: $(cat "$entry")"
else
  grep -q "^Exec=.* --hidden$" "$entry" || fail "the entry does not start hidden: $(cat "$entry")"
fi
desktop-file-validate "$entry" || fail "the entry is not a valid desktop entry"

step "the same item again removes it"
frame_menu s l
wait_for 100 missing "$entry" || fail "the autostart entry stayed"

step "a ready routine from the empty first start, exported"
click_control Quillmark "push button" "Morning Routine"
wait_for 100 bash -c "[[ \$(sqlite3 -cmd '.timeout 10000' '$data/Content.sdb' \
  'select count(*) from tb_activity_list;') == 1 ]]" || fail "the routine was not stored"
shot "02-routine-made"
mkdir -p "$work/shared"
frame_menu a p
wait_for 100 window '^Export List$' || fail "no file chooser for the export"
chooser=$(window '^Export List$')
wait_for 50 painted "$chooser" || fail "the export's chooser was not drawn"
shot "03-export-chooser"
xdotool windowfocus --sync "$chooser" key ctrl+a
xdotool type --delay 20 "$work/shared/Morning"
xdotool key Return
wait_for 100 gone '^Export List$' || fail "the export's chooser stayed open"
file=$work/shared/Morning.quillmark-list
wait_for 100 test -s "$file" || fail "no list file written"
grep -q '<quillmark-list version="1" name="Morning Routine">' "$file" ||
  fail "the file is not a list: $(head -c 400 "$file")"
# Every stored field but the GUIDs, in order.
contents() {
  sql "select l.c_name, a.c_type, a.c_name, a.c_duration, a.c_settings
         from tb_activity a join tb_activity_list l on a.c_parent_guid = l.c_guid
         where l.c_name = '$1' order by a.rowid;"
}
original=$(contents "Morning Routine")
[[ $(wc -l <<<"$original") -ge 5 ]] || fail "the routine has too few activities: $original"
guids=$(sql "select c_guid from tb_activity_list union all select c_guid from tb_activity;")
stop_program

step "imported on a fresh home: a new list equal to it"
data=$work/fresh/Quillmark
export XDG_DATA_HOME=$work/fresh
start_program
import_file() {
  frame_menu a i
  wait_for 100 window '^Import List$' || fail "no file chooser for the import"
  local chooser
  chooser=$(window '^Import List$')
  wait_for 50 painted "$chooser" || fail "the import's chooser was not drawn"
  shot "$2-import-chooser"
  xdotool windowfocus --sync "$chooser" key ctrl+l
  xdotool type --delay 20 "$1"
  # The location's completion may take a Return: the Open button does not.
  click_control "Import List" "push button" "Open"
  wait_for 100 gone '^Import List$' || fail "the import's chooser stayed open"
}
list_count() { sql "select count(*) from tb_activity_list;"; }
lists_are() { [[ $(list_count) == "$1" ]]; }
import_file "$file" 04
wait_for 100 lists_are 1 || fail "the imported list was not stored"
shot "05-imported"
[[ "$(contents "Morning Routine")" == "$original" ]] ||
  fail "the imported list differs: $(contents "Morning Routine") / $original"
for guid in $(sql "select c_guid from tb_activity_list union all select c_guid from tb_activity;"); do
  if grep -qx "$guid" <<<"$guids"; then fail "the imported list took the GUID $guid of the original"; fi
done

step "imported again: a list of its own beside it"
import_file "$file" 06
wait_for 100 lists_are 2 || fail "the second import was not stored"
[[ "$(contents "Morning Routine (2)" | sed 's/^Morning Routine (2)|/Morning Routine|/')" == \
  "$original" ]] || fail "the second import differs: $(contents "Morning Routine (2)")"

step "a bad file is refused and changes nothing"
sed 's/duration="600"/duration="-600"/' "$file" >"$work/shared/bad.quillmark-list"
before=$(sqlite3 "$data/Content.sdb" .dump)
import_file "$work/shared/bad.quillmark-list" 07
wait_for 100 window '^Application Error$' || fail "the bad file was not refused"
wait_for 50 painted "$(window '^Application Error$')" || fail "the message was not drawn"
shot "08-bad-file"
xdotool windowfocus --sync "$(window '^Application Error$')" key Return
wait_for 100 gone '^Application Error$' || fail "the message stayed open"
[[ "$(sqlite3 "$data/Content.sdb" .dump)" == "$before" ]] || fail "the bad file changed the database"
stop_program

step "--hidden with a tray: only the icon"
trayer --edge top --align left --widthtype pixel --width 200 --heighttype pixel --height 32 \
  --SetDockType false --transparent false >"$work/trayer.log" 2>&1 &
trayer_pid=$!
started+=($trayer_pid)
wait_for 50 xdotool search --classname '^trayer$' || fail "the tray host did not start"
start_hidden() {
  (cd "$root" && exec "$program" --hidden) >>"$work/program.log" 2>&1 &
  program_pid=$!
  started+=($program_pid)
  # Its remote interface is up once the windows are made.
  wait_for 100 "$program" --status >/dev/null || fail "the hidden program did not come up"
}
start_hidden
wait_for 100 tray_icon_centre || fail "no icon in the tray"
gone '^Quillmark$' || fail "a hidden start showed the main frame"
shot "09-hidden-in-tray"
# A second start at login finds it running: it ends by itself, asking
# nothing (a box would keep it running) and showing nothing.
(cd "$root" && exec "$program" --hidden) >>"$work/program.log" 2>&1 &
second_pid=$!
started+=($second_pid)
wait_ended "$second_pid" 30 "a second hidden start to end" ||
  fail "a second hidden start did not end by itself"
gone '^Quillmark$' || fail "a second hidden start showed the main frame"
read -r icon_x icon_y < <(tray_icon_centre)
xdotool mousemove "$icon_x" "$icon_y" click 1
wait_for 100 window '^Quillmark$' || fail "the icon did not bring the frame"
stop_program
kill "$trayer_pid"
wait_ended "$trayer_pid" 30 "the tray host to end" || fail "the tray host did not end"

step "--hidden without a tray: the frame waits minimised"
start_hidden
iconic() {
  local id
  for id in $(search_windows --name '^Quillmark$'); do
    xprop -id "$id" WM_STATE 2>/dev/null | grep -q "window state: Iconic" && return 0
  done
  return 1
}
wait_for 100 iconic || fail "the frame is not minimised"
gone '^Quillmark$' || fail "a hidden start without a tray showed the main frame"
shot "10-hidden-minimised"
stop_program
check_program_log
echo "PASS"
