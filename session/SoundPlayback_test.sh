#!/usr/bin/env bash
# Proves that SoundPlayer and CanberraSoundBackend really play: starts a
# private PulseAudio server with a null sink, plays sounds through
# sound_playback_probe (the real player) as a user may choose them (the own
# sound at full and half volume, a desktop theme's sound, FLAC, 24-bit WAV
# and Ogg files, 0 %), records the sink's monitor for each and checks the
# energy that arrived; then checks what a picked file is refused for. Everything runs in a fresh temporary
# HOME and XDG_RUNTIME_DIR; the processes this script starts are ended by
# their ids. Exits 77 (skipped) only when no sound server can be started.
#
#   SoundPlayback_test.sh <sound_playback_probe> <data folder>
set -euo pipefail
probe=$1
data_dir=$2

skip() { echo "SKIPPED: $*"; exit 77; }
for tool in pulseaudio pactl parec sox; do
  command -v "$tool" >/dev/null || skip "no audio server can be started: '$tool' is not installed"
done

work=$(mktemp -d)
pids=()
cleanup() {
  local i
  # Newest first: the readers go before the server they read from.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
unset PULSE_SERVER PULSE_SINK PULSE_SOURCE DBUS_SESSION_BUS_ADDRESS
mkdir -p "$XDG_CONFIG_HOME/pulse" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Clients must never start a server of their own that this script would not know about.
echo "autospawn = no" >"$XDG_CONFIG_HOME/pulse/client.conf"

# With no server to talk to, Play is refused at once rather than waited on.
# CANBERRA_DRIVER keeps libcanberra from falling back to a sound card.
status=0
answer=$(CANBERRA_DRIVER=pulse "$probe" "$data_dir" 0) || status=$?
echo "without a server: $answer"
if [[ $status -ne 1 || ${answer#refused } -gt 250 ]]; then
  echo "FAIL: expected a quick refusal without a sound server (exit $status)"
  exit 1
fi

# Not daemonised, so $! is the server's own id.
pulseaudio --daemonize=no -n --exit-idle-time=-1 \
  -L module-native-protocol-unix -L "module-null-sink sink_name=nullsink" \
  -L module-always-sink >"$work/pulseaudio.log" 2>&1 &
pids+=($!)
ready=false
for _ in $(seq 50); do
  if pactl info >/dev/null 2>&1; then ready=true; break; fi
  kill -0 "${pids[0]}" 2>/dev/null || break
  sleep 0.1
done
if ! $ready; then
  cat "$work/pulseaudio.log" >&2
  skip "no audio server can be started (pulseaudio did not come up)"
fi
pactl set-default-sink nullsink

# The null sink renders in 2-second blocks until a low-latency reader is
# connected; keep one connected and wait until the sink follows it.
parec --latency-msec=20 -d nullsink.monitor >/dev/null &
pids+=($!)
settled=false
for _ in $(seq 100); do
  latency=$(pactl list sinks | awk '/Latency:/ {print $2; exit}')
  if [[ -n "$latency" && "$latency" -lt 100000 ]]; then settled=true; break; fi
  sleep 0.1
done
$settled || { echo "FAIL: the null sink's latency did not settle (last: ${latency:-none} usec)"; exit 1; }

# Energy = RMS² × length. The sink gets a file's samples unchanged (a mono
# one on both channels), so a recording holds the file's energy once: much
# less means the sound was cut short, much more that it played twice.
measure() { sox "$@" -n stat 2>&1 | awk '/^Length/ {l = $3} /^Maximum amplitude/ {p = $3}
  /^RMS +amplitude/ {r = $3} END {printf "%s %s %s %.6f\n", l, p, r, r * r * l}'; }
size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }
# Waits until the recording at $1 has grown by $2 bytes (the monitor sends
# silence all the time, so it grows while the recorder runs).
wait_for_growth() {
  local from
  from=$(size_of "$1")
  for _ in $(seq 200); do
    (($(size_of "$1") >= from + $2)) && return 0
    sleep 0.05
  done
  echo "FAIL: the recording $1 did not grow"
  exit 1
}

# record <name> <expected probe exit> <probe arguments...>: plays through the
# probe while recording the sink into $work/<name>.wav.
record() {
  local name=$1 expected=$2 recorder status=0
  shift 2
  parec --latency-msec=20 -d nullsink.monitor --file-format=wav "$work/$name.wav" &
  recorder=$!
  pids+=($recorder)
  wait_for_growth "$work/$name.wav" 20000
  # The probe stays 1.5 s, longer than any of the sounds played here.
  answer=$("$probe" "$@") || status=$?
  echo "$name: $answer"
  if [[ $status -ne $expected ]]; then
    echo "FAIL: $name: the probe ended with $status, not $expected"
    exit 1
  fi
  if [[ $status -eq 0 && ${answer#played } -gt 250 ]]; then
    echo "FAIL: $name: Play waited ${answer#played } ms"
    exit 1
  fi
  wait_for_growth "$work/$name.wav" 40000
  kill -INT "$recorder"
  wait "$recorder" 2>/dev/null || true
}

# within <name> <recording's measure> <low> <high> <file's measure...>: the
# recording's energy is between low and high times the file's, and its peak
# is clearly above silence.
within() {
  local name=$1 low=$3 high=$4 length peak rms energy expected
  read -r length peak rms energy < <(measure "$work/$name.wav")
  read -r _ _ _ expected < <(measure "${@:5}")
  echo "$name: recorded ${length}s, peak ${peak}, RMS ${rms}, energy ${energy} (the file's: ${expected})"
  awk -v p="$peak" -v e="$energy" -v x="$expected" -v lo="$low" -v hi="$high" \
    'BEGIN {exit !(p > 0.01 && e > lo * x && e < hi * x)}' || {
    echo "FAIL: $name: the sink did not receive the sound as expected"
    exit 1
  }
}

# The program's own sound: 0 = SoundEffect::Start, snd_start.wav.
record own 0 "$data_dir" 0
within own - 0.8 1.25 "$data_dir/snd_start.wav"

# Half volume is -18 dB: 1/8 of the amplitude, 1/64 of the energy.
record half 0 "$data_dir" 0 "" 50
within half - 0.012 0.020 "$data_dir/snd_start.wav"

# A sound of the desktop's theme, by its event id.
theme_file=/usr/share/sounds/freedesktop/stereo/bell.oga
[[ -r $theme_file ]] || { echo "FAIL: no desktop sound theme: install sound-theme-freedesktop"; exit 1; }
record theme 0 "$data_dir" 2 theme:bell
within theme - 0.7 1.4 -t vorbis "$theme_file"

# Files of the user's: FLAC and 24-bit WAV, which libcanberra cannot read
# itself, and Ogg Vorbis, which it can; each made from the program's next
# sound, so what arrives can be told from the start sound.
sox "$data_dir/snd_next.wav" "$work/gong.flac"
sox "$data_dir/snd_next.wav" -b 24 "$work/gong24.wav"
sox "$data_dir/snd_next.wav" -C 6 "$work/gong.ogg"
record flac 0 "$data_dir" 0 "file:$work/gong.flac"
within flac - 0.8 1.25 "$data_dir/snd_next.wav"
record wav24 0 "$data_dir" 0 "file:$work/gong24.wav"
within wav24 - 0.8 1.25 "$data_dir/snd_next.wav"
record ogg 0 "$data_dir" 0 "file:$work/gong.ogg"
within ogg - 0.7 1.4 "$data_dir/snd_next.wav"

# 0 %: nothing is played, and the sink hears only silence.
record silent 1 "$data_dir" 2 theme:bell 0
read -r _ peak _ _ < <(measure "$work/silent.wav")
echo "silent: peak $peak"
awk -v p="$peak" 'BEGIN {exit !(p < 0.001)}' || { echo "FAIL: something sounded at 0 %"; exit 1; }

# What a picked file is checked for.
printf 'not a sound\n' >"$work/notes.wav"
sox -n -r 44100 -c 1 "$work/empty.wav" trim 0 0
chmod 000 "$work/gong24.wav"
for case in "gong.flac none" "gong.ogg none" "notes.wav not-a-sound" "empty.wav silent" \
  "missing.flac unreadable" "gong24.wav unreadable"; do
  read -r file expected <<<"$case"
  found=$("$probe" check "$work/$file")
  if [[ $found != "$expected" && ! ($file == gong24.wav && $(id -u) -eq 0) ]]; then
    echo "FAIL: checking $file found '$found', not '$expected'"
    exit 1
  fi
done
echo "PASS: each sound arrived at the sink as chosen"
