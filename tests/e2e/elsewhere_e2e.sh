#!/usr/bin/env bash
# The program built here starts from any working folder, as the installed
# one does: from / its main frame and about page come up, and from /tmp a
# session launched on the command line plays its sounds. A copy of the
# executable alone in an empty folder still refuses to start for want of
# its data. Every process started here is ended by its id.
#
#   elsewhere_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800

# Like start_program, from folder $1 with the arguments after it, and
# without waiting for a window. A loaded machine may take long to show one:
# the waits below allow half a minute.
start_in() {
  local folder=$1
  shift
  (cd "$folder" && exec "$program" "$@") >>"$work/program.log" 2>&1 &
  program_pid=$!
  started+=($program_pid)
}

step "started from /: the main frame and the about page"
start_in /
wait_for 300 window '^Quillmark$' || fail "the main frame did not appear"
frame=$(window '^Quillmark$')
xdotool windowfocus --sync "$frame" || fail "the main frame takes no input"
frame_menu h a
wait_for 200 window '^About Quillmark' || fail "the about page did not open"
about=$(window '^About Quillmark')
wait_for 50 painted "$about" || fail "the about page was not drawn"
shot "01-about-from-root"
xdotool windowfocus --sync "$about" key Escape
wait_for 50 no_window --onlyvisible --name '^About Quillmark' || fail "the about page stayed open"
stop_program

step "started from /tmp with --launch: the session's sounds play"
sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
       ('Evening','11111111-2222-3333-4444-555555555555','');
     insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
       ('0','AAAAAAAA-0000-0000-0000-000000000001','11111111-2222-3333-4444-555555555555',
        'Breathe','2','fg_color:255,255,255,255|bg_color:8,40,160,255|');"
parec --latency-msec=20 -d nullsink.monitor --file-format=wav "$work/session.wav" &
recorder=$!
started+=($recorder)
start_in /tmp --launch Evening
wait_for 300 window '^Evening$' || fail "the display did not appear"
shot "02-display-from-tmp"
wait_for 300 window '^Session Viewer$' || fail "the session did not end with its results"
kill "$recorder"
wait_ended "$recorder" 30 "the recorder to end" || fail "the recorder did not end"
amplitude=$(sox "$work/session.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
awk -v a="$amplitude" 'BEGIN { exit !(a > 0.05) }' || fail "no sound reached the sink ($amplitude)"
stop_program
check_program_log

step "a copy of the executable alone in an empty folder refuses to start"
lone=$work/lone
mkdir -p "$lone"
cp "$program" "$lone/quillmark"
program=$lone/quillmark
start_in "$lone"
wait_for 300 window '^Application Error$' || fail "the copy showed no refusal"
refusal=$(window '^Application Error$')
wait_for 50 painted "$refusal" || fail "the refusal was not drawn"
shot "03-copy-refused"
# No other copy runs, so the box is the one for the missing data (the
# screenshot shows its text and the file it names in the folder started in).
xdotool windowfocus --sync "$refusal" key Return
program_ended "the refused copy to end"
[[ $ended_status -ne 0 ]] || fail "the refused copy ended with status 0"
[[ $(count_windows --onlyvisible --name '^Quillmark$') -eq 0 ]] || fail "the refused copy made a frame"
echo "PASS (screenshots in $artefacts)"
