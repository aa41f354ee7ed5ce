#!/usr/bin/env bash
# Proves that SoundPlayer and CanberraSoundBackend really play: starts a
# private PulseAudio server with a null sink, plays snd_start.wav through
# sound_playback_probe (the real player), records the sink's monitor and
# checks that sound energy arrived. Everything runs in a fresh temporary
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

parec --latency-msec=20 -d nullsink.monitor --file-format=wav "$work/rec.wav" &
recorder=$!
pids+=($recorder)
sleep 0.3
# 0 = SoundEffect::Start, snd_start.wav. The probe stays 1.5 s, longer than the sound.
answer=$("$probe" "$data_dir" 0) || {
  echo "FAIL: Play refused with the server running: $answer"
  exit 1
}
echo "with the server: $answer"
if [[ ${answer#played } -gt 250 ]]; then
  echo "FAIL: Play waited ${answer#played } ms"
  exit 1
fi
sleep 0.3
kill -INT "$recorder"
wait "$recorder" 2>/dev/null || true

# Energy = RMS² × length. The sink gets the file's samples unchanged (on
# both channels), so the recording holds the file's energy once: much less
# means the sound was cut short, much more that it played twice.
measure() { sox "$1" -n stat 2>&1 | awk '/^Length/ {l = $3} /^Maximum amplitude/ {p = $3}
  /^RMS +amplitude/ {r = $3} END {printf "%s %s %s %.6f\n", l, p, r, r * r * l}'; }
read -r length peak rms energy < <(measure "$work/rec.wav")
read -r _ _ _ expected < <(measure "$data_dir/snd_start.wav")
echo "recorded ${length}s at the sink: peak ${peak}, RMS ${rms}, energy ${energy} (the file's: ${expected})"
if awk -v p="$peak" -v e="$energy" -v x="$expected" 'BEGIN {exit !(p > 0.3 && e > 0.8 * x && e < 1.25 * x)}'; then
  echo "PASS: the whole sound arrived at the sink"
else
  echo "FAIL: the sink did not receive the sound whole"
  exit 1
fi
