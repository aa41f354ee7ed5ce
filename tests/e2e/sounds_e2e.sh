#!/usr/bin/env bash
# Settings › Sounds as a user works it, by the keyboard: a desktop theme's
# sound chosen for a timer's completion and played, a FLAC file picked in
# the file chooser for "Next activity" and played, the volume at 0 % playing
# silence; each Play recorded from the desktop's null sink. OK stores the
# choices in Settings.xml, and a session then plays the chosen completion
# sound. Every process started here is ended by its id.
#
#   sounds_e2e.sh <quillmark executable> <artefact folder>
set -euo pipefail
program=$1
artefacts=$2
rm -f "$artefacts"/*.png
source "$(dirname "${BASH_SOURCE[0]}")/e2e-desktop.sh"
start_desktop 1280x800

theme_file=/usr/share/sounds/freedesktop/stereo/bell.oga
[[ -r $theme_file ]] || fail "no desktop sound theme: install sound-theme-freedesktop"
sox "$root/data/snd_next.wav" "$work/gong.flac"

size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }
grown() { (($(size_of "$1") >= $2)); }
# record NAME KEYS...: presses the keys while the sink's monitor is recorded
# into $work/NAME.wav, for two seconds of sound after them (the sounds here
# are shorter); prints the recording's peak amplitude.
record() {
  local name=$1 recorder from
  shift
  parec --latency-msec=20 -d nullsink.monitor --file-format=wav "$work/$name.wav" &
  recorder=$!
  started+=($recorder)
  # The monitor sends silence all the time: the file grows while recording.
  wait_for 100 grown "$work/$name.wav" 20000 || fail "the recorder of $name did not start"
  from=$(size_of "$work/$name.wav")
  xdotool key "$@"
  # 44100 frames of two 16-bit channels a second.
  wait_for 300 grown "$work/$name.wav" $((from + 2 * 176400)) || fail "the recording of $name stalled"
  kill -INT "$recorder"
  wait_ended "$recorder" 30 "the recorder to end" || fail "the recorder did not end"
  sox "$work/$name.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
}
sounded() { awk -v a="$1" 'BEGIN { exit !(a > 0.05) }'; }
silent() { awk -v a="$1" 'BEGIN { exit !(a < 0.001) }'; }

store_breathe_list 2
start_program

step "Settings › Sounds opens on the program's own sounds"
frame_menu s o
wait_for 100 window '^Sounds$' || fail "the sounds window did not open"
sounds=$(window '^Sounds$')
wait_for 50 painted "$sounds" || fail "the sounds window was not drawn"
focus "$sounds"
shot "01-sounds"

step "a desktop sound for a timer's completion, played"
# Alt+M: the completion's list; its third entry is the theme's bell.
xdotool key alt+m Down Down
peak=$(record theme Tab space)
shot "02-bell-chosen"
sounded "$peak" || fail "the bell did not reach the sink (peak $peak)"

step "a FLAC file of the user's for the next activity, picked and played"
# The list's last entry is "No Sound"; the one before it picks a file.
xdotool key alt+n End Up
wait_for 100 window '^Choose a Sound File$' || fail "the file chooser did not open"
chooser=$(window '^Choose a Sound File$')
focus "$chooser"
wait_for 50 painted "$chooser" || fail "the file chooser was not drawn"
# Typing a path opens the chooser's location field.
xdotool type --delay 20 "$work/gong.flac"
shot "03-file-typed"
xdotool key Return
wait_for 100 no_window --onlyvisible --name '^Choose a Sound File$' || fail "the chooser stayed open"
focus "$sounds"
peak=$(record file alt+n Tab space)
shot "04-file-chosen"
sounded "$peak" || fail "the file did not reach the sink (peak $peak)"

step "at 0 % Play is silent"
xdotool key alt+v Home
peak=$(record silence alt+m Tab space)
silent "$peak" || fail "a sound played at 0 % (peak $peak)"
shot "05-volume-zero"

step "OK stores the choices"
# The session's start and stop silent, so that it is heard ending with the bell.
xdotool key alt+v End alt+s End alt+t End alt+o
wait_for 100 no_window --onlyvisible --name '^Sounds$' || fail "the sounds window stayed open"
stored_key() { grep -q "<$1 value=\"$2\" />" "$(settings)"; }
wait_for 100 stored_key sound_complete "theme:bell" || fail "the completion's choice was not stored"
stored_key sound_next "file:$work/gong.flac" || fail "the next activity's file was not stored"
stored_key sound_start none || fail "the start's choice was not stored"
stored_key sound_stop none || fail "the stop's choice was not stored"
# Unchanged, or changed and set back: not written.
grep -q "sound_previous value" "$(settings)" && fail "an unchanged choice was written"
grep -q "sound_volume value" "$(settings)" && fail "the volume set back to 100 % was written"

step "a session's timer completes with the chosen sound"
parec --latency-msec=20 -d nullsink.monitor --file-format=wav "$work/session.wav" &
recorder=$!
started+=($recorder)
wait_for 100 grown "$work/session.wav" 20000 || fail "the session's recorder did not start"
"$program" --launch Evening >>"$work/program.log" 2>&1 || fail "--launch was refused"
wait_for 300 window '^Session Viewer$' || fail "the session did not end with its results"
wait_for 300 grown "$work/session.wav" $(($(size_of "$work/session.wav") + 176400)) ||
  fail "the session's recording stalled"
kill -INT "$recorder"
wait_ended "$recorder" 30 "the recorder to end" || fail "the recorder did not end"
# Start and stop are silent: the one sound is the completion's, the bell
# (the own completion sound is more than twice as loud).
read -r bell_peak < <(sox -t vorbis "$theme_file" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
session_peak=$(sox "$work/session.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
echo "session peak $session_peak, the bell's $bell_peak"
awk -v s="$session_peak" -v b="$bell_peak" 'BEGIN { exit !(s > 0.7 * b && s < 1.4 * b) }' ||
  fail "the session did not end with the bell alone"
stop_program
check_program_log
echo "PASS (screenshots in $artefacts)"
