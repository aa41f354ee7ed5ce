#!/usr/bin/env bash
# The per-user files as the program keeps them: under `umask 000` a folder
# made open by hand is tightened to its owner and the database is made 0600;
# activities whose list another program deleted come back in a list of their
# own, told of once, with the file copied aside before the save that adopts
# them; and a Content.sdb deleted while the program runs is made again by the
# next save, which stores the running session and the lists into it. Every
# process started here is ended by its id.
#
#   store_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager

mode() { stat -c %a "$1"; }
error_box() { window '^Application Error$'; }
no_error_box() { ! window '^Application Error$'; }
answer_error_box() {
  wait_for 150 error_box || fail "$1: no message box"
  wait_for 50 painted "$(error_box)" || true
  shot "$2"
  focus "$(error_box)"
  xdotool key Return
  wait_for 150 no_error_box || fail "$1: the message box stayed"
}

step "under umask 000, an open per-user folder and a first start"
mkdir -p "$data"
chmod 777 "$data"
chmod 755 "$XDG_DATA_HOME"
umask 000
start_program
[[ $(mode "$data") == 700 ]] || fail "the per-user folder is $(mode "$data"), not 700"
[[ $(mode "$XDG_DATA_HOME") == 755 ]] || fail "the folder above it changed to $(mode "$XDG_DATA_HOME")"
[[ $(mode "$data/Content.sdb") == 600 ]] || fail "Content.sdb is $(mode "$data/Content.sdb"), not 600"
stop_program
[[ $(mode "$data/Settings.xml") == 600 ]] || fail "Settings.xml is $(mode "$data/Settings.xml")"

step "activities whose list another program deleted"
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES ('Gone','LIST-GONE','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('1','AAAAAAAA-0000-0000-0000-000000000001','LIST-GONE','Drink Water','0',''),
       ('0','AAAAAAAA-0000-0000-0000-000000000002','LIST-GONE','Stretching','600','');
     delete from tb_activity_list where c_guid='LIST-GONE';"
start_program
answer_error_box "the recovered activities" "01-recovered-told"
[[ "$(sql 'select count(*) from tb_activity_list;')" == 0 ]] || fail "loading wrote the lists"
stop_program
recovered=$(sql "select c_guid from tb_activity_list where c_name='Recovered Activities';")
[[ -n "$recovered" ]] || fail "no list \"Recovered Activities\" was stored"
[[ "$(sql "select group_concat(c_name, ',') from tb_activity where c_parent_guid='$recovered';")" == \
  "Drink Water,Stretching" ]] || fail "the recovered list holds: $(sql 'select * from tb_activity;')"
copies=("$data"/Content.sdb.damaged-*)
[[ ${#copies[@]} == 1 && -f "${copies[0]}" ]] || fail "no copy of the database was kept: $(ls "$data")"
[[ "$(sqlite3 "${copies[0]}" "select count(*) from tb_activity where c_parent_guid='LIST-GONE';")" == 2 ]] ||
  fail "the copy does not hold the rows as they were"

step "Content.sdb deleted while the program runs"
start_program
wait_files_quiet
no_error_box || fail "a message at a start with nothing damaged"
rm "$data/Content.sdb"
"$program" --launch "Recovered Activities" >>"$work/program.log" 2>&1 || fail "--launch failed"
wait_for 150 window '^Recovered Activities$' || fail "the display did not appear"
display=$(window '^Recovered Activities$')
# The reminder completed: its visit is the first save after the deletion.
focus "$display"
xdotool key Return
answer_error_box "the database made again" "02-made-again-told"
[[ -f "$data/Content.sdb" ]] || fail "Content.sdb was not made again"
[[ $(mode "$data/Content.sdb") == 600 ]] || fail "the new Content.sdb is $(mode "$data/Content.sdb")"
[[ "$(sql 'select c_version from tb_settings;')" == 100 ]] || fail "the new file has no version row"
[[ "$(sql "select group_concat(c_name, ',') from tb_activity where c_parent_guid='$recovered';")" == \
  "Drink Water,Stretching" ]] || fail "the lists are not in the new file: $(sql 'select * from tb_activity;')"
wait_for 150 bash -c "[[ \$(sqlite3 -cmd '.timeout 10000' '$data/Content.sdb' \
  \"select count(*) from tb_session_metrics where c_name_activity='Drink Water';\") == 1 ]]" ||
  fail "the visit is not stored in the new file"
stop_program
[[ "$(sql 'select count(*) from tb_session;')" == 1 ]] || fail "the session is not stored at exit"
[[ ${#copies[@]} == "$(ls "$data"/Content.sdb.damaged-* | wc -l)" ]] || fail "another copy was made"
for file in "$data"/*; do
  [[ $(mode "$file") == 600 ]] || fail "$file is $(mode "$file"), not 600"
done
check_program_log
echo "PASS (screenshots in $artefacts)"
