#!/usr/bin/env bash
# The backup window as a user drives it, on a desktop of its own: a copy
# saved under a name typed without its extension, where "<name>.sdb" exists
# already, asks first; No goes back to the file chooser and leaves that file
# byte for byte as it was (the chooser then cancelled), Yes
# replaces it with a sound copy of the database, and no other file of the
# folder is touched. Screenshots of each step are kept in the artefact
# folder. Every process started here is ended by its id.
#
#   files_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800
start_window_manager

folder=$work/backups
mkdir -p "$folder"
# A backup of the user's, and a file whose name a fixed temporary name
# would take.
head -c 4096 /dev/urandom >"$folder/mybackup.sdb"
echo "the user's own notes" >"$folder/mybackup.sdb.tmp"
cp "$folder/mybackup.sdb" "$work/mybackup.before"
listing() { (cd "$folder" && ls -A); }
before=$(listing)

start_program
sql "insert into tb_session (c_guid,c_tasklist_name,c_dt_started) \
  values ('E2E-1','Morning Routine','2026-03-29 01:30:00');"

gone() { ! window "$1"; }

# Opens the backup window's file chooser and types the name ($2, else
# "mybackup"), as a user does.
save_as() {
  xdotool windowfocus --sync "$backup" key Return
  wait_for 100 window '^Save Database File$' || fail "no file chooser"
  local chooser
  chooser=$(window '^Save Database File$')
  shot "$1-chooser"
  xdotool windowfocus --sync "$chooser" key ctrl+a
  xdotool type --delay 20 "$folder/${2:-mybackup}"
  xdotool key Return
  wait_for 100 gone '^Save Database File$' || fail "the file chooser stayed open"
}

step "the backup window from the Tools menu"
frame_menu t b
wait_for 100 window '^Database Backup$' || fail "no backup window"
backup=$(window '^Database Backup$')
shot "01-backup-window"

step "a name typed without .sdb where mybackup.sdb exists: asked, No goes back to the chooser"
save_as "02"
wait_for 100 window '^Replace File$' || fail "replacing the existing file was not asked"
shot "03-replace-question"
xdotool windowfocus --sync "$(window '^Replace File$')" key alt+n
wait_for 100 gone '^Replace File$' || fail "the question stayed open"
# The chooser again, on the refused name, to pick another; cancelled, the
# backup is not made.
wait_for 100 window '^Save Database File$' || fail "No did not go back to the file chooser"
wait_for 50 painted "$(window '^Save Database File$')" || fail "the chooser was not drawn"
shot "03-chooser-again"
xdotool windowfocus --sync "$(window '^Save Database File$')" key Escape
wait_for 100 gone '^Save Database File$' || fail "Escape left the file chooser open"
cmp -s "$folder/mybackup.sdb" "$work/mybackup.before" || fail "No changed mybackup.sdb"
[[ "$(listing)" == "$before" ]] || fail "No left files behind: $(listing)"
gone '^Backup Success$' || fail "No still saved"
[[ "$(cat "$folder/mybackup.sdb.tmp")" == "the user's own notes" ]] ||
  fail "a file the program did not make was touched"

step "the same again, and Yes replaces it with a copy of the database"
save_as "04"
wait_for 100 window '^Replace File$' || fail "replacing the existing file was not asked"
xdotool windowfocus --sync "$(window '^Replace File$')" key alt+y
wait_for 100 window '^Backup Success$' || fail "no success message"
shot "05-saved"
xdotool windowfocus --sync "$(window '^Backup Success$')" key Return
wait_for 100 gone '^Backup Success$' || fail "the success message stayed open"
[[ "$(sqlite3 "$folder/mybackup.sdb" 'pragma integrity_check;')" == ok ]] ||
  fail "the copy is no sound database"
[[ "$(sqlite3 "$folder/mybackup.sdb" "select c_tasklist_name from tb_session \
  where c_guid='E2E-1';")" == "Morning Routine" ]] || fail "the copy lacks the stored session"
[[ "$(listing)" == "$before" ]] || fail "the copy left files behind: $(listing)"
[[ "$(cat "$folder/mybackup.sdb.tmp")" == "the user's own notes" ]] ||
  fail "a file the program did not make was touched"

step "a copy that cannot be made says which file and why"
mkdir "$folder/blocked.sdb"
before=$(listing)
save_as "06" blocked
wait_for 100 window '^Replace File$' || fail "replacing the folder's name was not asked"
xdotool windowfocus --sync "$(window '^Replace File$')" key alt+y
wait_for 100 window '^Backup Error$' || fail "no error message"
wait_for 50 painted "$(window '^Backup Error$')" || fail "the error message was not drawn"
shot "07-error-with-detail"
xdotool windowfocus --sync "$(window '^Backup Error$')" key Return
wait_for 100 gone '^Backup Error$' || fail "the error message stayed open"
[[ "$(listing)" == "$before" ]] || fail "the failed copy left files behind: $(listing)"

step "closing"
xdotool windowfocus --sync "$backup" key Escape
wait_for 100 gone '^Database Backup$' || fail "the backup window stayed open"
stop_program
check_program_log
echo "PASS"
