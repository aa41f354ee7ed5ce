#!/usr/bin/env bash
# Measures the real program on a desktop of its own, against toolkit programs
# built by the project, and prints one line per measure:
#
#   session CPU ratio R (quillmark P %, bare Q %)
#     A session of a 30-minute timer with the display shown at 800 x 600 and
#     the pointer resting in it, launched as a user does (the main frame's
#     Launch button, then Enter in the launcher), against a bare toolkit
#     countdown (tools/bench/BareCountdown.cpp) of the same size with the
#     pointer resting in it. Each runs under a fresh Xvfb (1920 x 1080); CPU is
#     utime + stime of the program and of its X server from /proc over
#     $SESSION_SECONDS (60) s after a 5 s warm-up, in percent of one core.
#     $SESSION_ROUNDS (1) rounds, the two programs alternating; the figures
#     are the means. Target: R at most 1.15.
#   tray CPU P %
#     The same session with the display and the main frame hidden through the
#     tray icon's menu, trayer being the tray host; P as above (the tray
#     host's own CPU is told on stderr). Target: at most 0.05 %.
#   tray wakes W per second
#     The same minute: the voluntary context switches of all the program's
#     threads (/proc/PID/task/*/status), per second. Target: at most 1.
#   waiting CPU P %, wakes W per second
#     No session: the program started with --hidden (trayer the tray host),
#     its list "Deep Work" scheduled every day two hours from now, so that it
#     waits for the reminder; CPU (program and X server) and wakes as above
#     over the same minute. Targets: at most 0.05 % and 1 wake per second.
#   soak sessions N, rss start A MB, rss end B MB; stored S of L, warnings W: pass|FAIL
#     Only with --soak (or SOAK_MINUTES set): the program under Xvfb with a
#     private session bus, notification daemon and PulseAudio null sink, runs
#     session after session of three 3-second timers for $SOAK_MINUTES (30)
#     minutes, each launched from its main frame and its end seen from outside
#     (one more row in tb_session, read with sqlite3). RSS is sampled once a
#     minute; A is the sample after the first session, B the last. Passes
#     when B - A is at most 2 MB, every launched session is stored and the
#     program wrote no Gtk-/Gdk-/GLib-/Pango-/wx warning to stderr (those
#     lines are shown on stderr).
#   startup ratio R (quillmark A ms, bare B ms); rss quillmark C MB, bare D MB
#     Always last: how quickly the program starts and how much memory it
#     holds, on a per-user folder with the ten heavy years of the store
#     benchmark, against a bare toolkit frame: $RUNS (5) starts of each,
#     alternating, under a private X server. Start time is from exec to the
#     frame being mapped (the X server's MapNotify, watched with xev); RSS is
#     read two seconds after the start.
#   startup reference ratio R (quillmark A ms, reference B ms)
#     The same starts against a frame with the main frame's widgets and
#     pictures and nothing of the program (tools/bench/ReferenceFrame.cpp),
#     started in turn with the others. Target: R at most 1.15.
#   startup data spread P % (heavy A ms, short B ms)
#     The same starts of the program on the heavy folder against starts on a
#     folder with only two short lists (make_bench_lists' lists, the same
#     default settings): how much the start-up grows with the user's data.
#     Target: P at most 5.
#
#   tools/bench/desktop.sh [--soak | --startup | --waiting]
#
# --startup measures only the start-up lines, --waiting only the waiting one.
#
# The per-user folders are written by make_bench_lists and make_heavy_years
# through the program's own stores; make_bench_lists' settings have the away
# choices on (pause when the screen locks, and after five idle minutes). Uses the normal build (build/, or
# $QUILLMARK_BUILD_DIR). Progress goes to stderr, the lines above to stdout.
# Run it on an otherwise idle machine: `uptime` is told with each figure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
program=$build_dir/quillmark
bare=$build_dir/tools/bench/desktop_bench_bare
countdown=$build_dir/tools/bench/display_bench_bare
reference=$build_dir/tools/bench/desktop_bench_reference
maker=$build_dir/tools/bench/make_heavy_years
lists=$build_dir/tools/bench/make_bench_lists
runs=${RUNS:-5}
session_seconds=${SESSION_SECONDS:-60}
session_rounds=${SESSION_ROUNDS:-1}
warmup=5
soak_minutes=${SOAK_MINUTES:-}
startup_only=
waiting_only=
case ${1:-} in
  --soak) soak_minutes=${soak_minutes:-30} ;;
  --startup) startup_only=1 ;;
  --waiting) waiting_only=1 ;;
  "") ;;
  *) echo "usage: $0 [--soak | --startup | --waiting]" >&2; exit 2 ;;
esac
for binary in "$program" "$bare" "$countdown" "$reference" "$maker" "$lists"; do
  [[ -x "$binary" ]] || { echo "Build first: tools/build.sh ($binary is missing)" >&2; exit 1; }
done
for tool in xev xdotool trayer sqlite3; do
  command -v $tool >/dev/null || { echo "$tool is missing (tools/install-deps.sh)" >&2; exit 1; }
done

source "$root/tools/lib/private-desktop.sh"
# The session bus forks away from us; its id is told on start.
bus_pid=
end_all() {
  end_started
  if [[ -n $bus_pid ]]; then kill "$bus_pid" 2>/dev/null || true; fi
}
trap end_all EXIT
export NO_AT_BRIDGE=1 GDK_GL=disable
unset DBUS_SESSION_BUS_ADDRESS GDK_BACKEND WAYLAND_DISPLAY PULSE_SERVER PULSE_SINK

# Ends the processes with the ids given (newest first) and forgets them.
end_ids() {
  local id i kept=()
  for ((i = $# ; i >= 1; i--)); do
    id=${!i}
    kill "$id" 2>/dev/null || true
    wait "$id" 2>/dev/null || true
  done
  for id in "${started[@]}"; do
    [[ " $* " == *" $id "* ]] || kept+=("$id")
  done
  started=("${kept[@]}")
}

# Points HOME and the XDG folders into a fresh folder of the scratch folder;
# $data is the program's per-user folder there.
fresh_home() {
  local home=$scratch/$1
  mkdir -p "$home/run" "$home/share/Quillmark" "$home/config" "$home/cache"
  chmod 700 "$home/run" "$home/share/Quillmark"
  export HOME=$home XDG_RUNTIME_DIR=$home/run XDG_DATA_HOME=$home/share
  export XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
  data=$XDG_DATA_HOME/Quillmark
}

load() { cut -d' ' -f1-3 /proc/loadavg; }
has_window() { [[ -n "$(window "$1")" ]]; }
no_window() { [[ -z "$(window "$1")" ]]; }
# utime + stime of a process (all its threads), in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# Run time of every thread of a process from the scheduler, in nanoseconds:
# finer than the ticks, told beside them on stderr.
run_ns() {
  local total=0 task run _
  for task in /proc/"$1"/task/*/schedstat; do
    read -r run _ <"$task" 2>/dev/null || continue
    total=$((total + run))
  done
  echo "$total"
}
# Whether a process of ours has ended (it stays a zombie until waited for).
ended() { [[ ! -e /proc/$1 || $(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1) == Z ]]; }
rss_kb() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }
# "<thread id> <voluntary context switches>" for every thread of a process:
# how often each went to sleep, i.e. woke.
thread_wakes() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v id="${task##*/}" '/^voluntary_ctxt_switches/ { print id, $2 }' "$task/status" 2>/dev/null
  done
}
# The wakes between two thread_wakes listings (files): a thread that came
# since counts all of its own; one that ended in between is lost.
wakes_between() {
  awk 'NR == FNR { before[$1] = $2; next } { n += $2 - ($1 in before ? before[$1] : 0) }
       END { print n + 0 }' "$1" "$2"
}
stored_sessions() { sqlite3 -readonly "$data/Content.sdb" 'select count(*) from tb_session;'; }
# A soak session is over when its results show (or an error box does).
session_over() {
  has_window '^Application Error$' || { no_window '^Drill$' && has_window '^Session Viewer$'; }
}

# Starts the program from the repository folder with its stderr in
# $scratch/program.err and waits for its main frame ($frame).
start_program() {
  (cd "$root" && exec "$program") >/dev/null 2>>"$scratch/program.err" &
  program_pid=$!
  started+=("$program_pid")
  wait_for 150 has_window '^Quillmark$' || { echo "the main frame did not appear" >&2; return 1; }
  frame=$(window '^Quillmark$')
  sleep 0.5
}

# Launches the selected list as a user does and waits for its display.
launch() {
  local list=$1 width
  width=$(xdotool getwindowgeometry "$frame" | awk '/Geometry/ {split($2, s, "x"); print s[1]}')
  xdotool mousemove --window "$frame" $((width - 48)) 74 click 1
  wait_for 100 has_window '^Customize This Session\.\.\.$' || { echo "no session launcher" >&2; return 1; }
  xdotool windowfocus --sync "$(window '^Customize This Session\.\.\.$')" key Return
  wait_for 100 has_window "^$list\$" || { echo "the display did not appear" >&2; return 1; }
}

# Sets $measured to the CPU of the processes given over $session_seconds, in
# percent of one core, after the warm-up, and $measured_wakes to the first
# one's wakes per second over the same time.
measure_cpu() {
  local ids=("$@") before=0 after=0 ns_before=0 ns_after=0 id start end hz
  hz=$(getconf CLK_TCK)
  sleep "$warmup"
  thread_wakes "${ids[0]}" >"$scratch/wakes-before"
  for id in "${ids[@]}"; do
    before=$((before + $(cpu_ticks "$id")))
    ns_before=$((ns_before + $(run_ns "$id")))
  done
  start=$(date +%s%N)
  sleep "$session_seconds"
  for id in "${ids[@]}"; do
    after=$((after + $(cpu_ticks "$id")))
    ns_after=$((ns_after + $(run_ns "$id")))
  done
  end=$(date +%s%N)
  thread_wakes "${ids[0]}" >"$scratch/wakes-after"
  measured_wakes=$(awk -v w="$(wakes_between "$scratch/wakes-before" "$scratch/wakes-after")" \
    -v ns=$((end - start)) \
    'BEGIN { printf "%.2f", w / (ns / 1e9) }')
  echo "  threads: $(ls /proc/"${ids[0]}"/task | wc -l), wakes $measured_wakes per second" >&2
  measured=$(awk -v t=$((after - before)) -v hz="$hz" -v ns=$((end - start)) \
    'BEGIN { printf "%.3f", 100 * t / hz / (ns / 1e9) }')
  awk -v t=$((ns_after - ns_before)) -v ns=$((end - start)) -v m="$measured" \
    'BEGIN { printf "  utime+stime %s %%, scheduler run time %.3f %%\n", m, 100 * t / ns }' >&2
}

# The program over a 30-minute timer, the display shown, the pointer in it.
session_quillmark() {
  fresh_home "session-$1"
  "$lists" "$data" deep-work quiet
  start_private_x 1920x1080
  local x=${started[-1]}
  start_program
  launch "Deep Work"
  xdotool mousemove 500 600
  measure_cpu "$program_pid" "$x"
  end_ids "$x" "$program_pid"
}

session_bare() {
  start_private_x 1920x1080
  local x=${started[-1]}
  (cd "$root" && exec "$countdown") >/dev/null 2>&1 &
  local pid=$!
  started+=("$pid")
  wait_for 100 has_window '^Countdown$' || { echo "the bare countdown did not appear" >&2; return 1; }
  xdotool mousemove 500 600
  measure_cpu "$pid" "$x"
  end_ids "$x" "$pid"
}

# Hides a window through the tray menu's item at the position given (1 is
# the first), trying again while the menu comes up too late for the keys.
hide_through_tray() {
  local item=$1 title=$2 keys=()
  for _ in $(seq "$item"); do keys+=(Down); done
  for _ in 1 2 3; do
    xdotool mousemove 12 12 click 3
    sleep 0.8
    xdotool key "${keys[@]}" Return
    wait_for 20 no_window "$title" && return 0
    xdotool key Escape
    sleep 0.5
  done
  echo "the tray menu did not hide $title" >&2
  return 1
}

# The same session with only the tray icon left.
tray_session() {
  fresh_home tray
  "$lists" "$data" deep-work quiet
  start_private_x 1920x1080
  local x=${started[-1]}
  trayer --edge top --align left --widthtype pixel --width 200 --heighttype pixel --height 32 \
    --SetDockType false --transparent false >/dev/null 2>&1 &
  local host=$!
  started+=("$host")
  wait_for 50 xdotool search --classname '^trayer$' || true
  start_program
  launch "Deep Work"
  hide_through_tray 2 '^Deep Work$'  # Display Window
  hide_through_tray 1 '^Quillmark$'  # Main Window
  xdotool mousemove 1000 800
  local host_before host_after
  host_before=$(cpu_ticks "$host")
  measure_cpu "$program_pid" "$x"
  host_after=$(cpu_ticks "$host")
  echo "tray: the tray host used $((host_after - host_before)) ticks" >&2
  end_ids "$x" "$host" "$program_pid"
}

# Whether the program has a wall-clock alarm (a timerfd) armed.
alarm_armed() {
  local info
  for info in /proc/"$1"/fdinfo/*; do
    grep -q '^clockid:' "$info" 2>/dev/null || continue
    grep -q '^it_value: ([1-9]' "$info" && return 0
  done
  return 1
}

# Hidden in the tray with a reminder two hours ahead, nothing running.
waiting_session() {
  fresh_home waiting
  "$lists" "$data" deep-work quiet
  local guid
  guid=$(sqlite3 "$data/Content.sdb" "select c_guid from tb_activity_list where c_name='Deep Work';")
  sqlite3 "$data/Content.sdb" "insert into quillmark_schedule values
    ('$guid','mon,tue,wed,thu,fri,sat,sun','$(date -d '+2 hours' +%H:%M)','start');"
  start_private_x 1920x1080
  local x=${started[-1]}
  trayer --edge top --align left --widthtype pixel --width 200 --heighttype pixel --height 32 \
    --SetDockType false --transparent false >/dev/null 2>&1 &
  local host=$!
  started+=("$host")
  wait_for 50 xdotool search --classname '^trayer$' || true
  (cd "$root" && exec "$program" --hidden) >/dev/null 2>>"$scratch/program.err" &
  program_pid=$!
  started+=("$program_pid")
  wait_for 150 alarm_armed "$program_pid" || { echo "no reminder alarm armed" >&2; return 1; }
  measure_cpu "$program_pid" "$x"
  end_ids "$x" "$host" "$program_pid"
}

# The soak: sessions of the drill list, one after the other.
soak() {
  fresh_home soak
  "$lists" "$data" drill sounds
  start_private_x 1920x1080
  local soak_ids=("${started[-1]}")
  { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork \
    --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS
  dunst -config "$root/tests/e2e/dunstrc" >"$scratch/dunst.log" 2>&1 &
  started+=($!)
  soak_ids+=($!)
  wait_for 50 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetNameOwner string:org.freedesktop.Notifications ||
    { echo "no notification daemon" >&2; return 1; }
  mkdir -p "$XDG_CONFIG_HOME/pulse"
  echo "autospawn = no" >"$XDG_CONFIG_HOME/pulse/client.conf"
  pulseaudio --daemonize=no -n --exit-idle-time=-1 -L module-native-protocol-unix \
    -L "module-null-sink sink_name=nullsink" -L module-always-sink >"$scratch/pulse.log" 2>&1 &
  started+=($!)
  soak_ids+=($!)
  wait_for 50 pactl info || { echo "no sound server" >&2; return 1; }
  pactl set-default-sink nullsink

  : >"$scratch/program.err"
  start_program
  soak_ids+=("$program_pid")
  local end=$(($(date +%s) + soak_minutes * 60)) next_sample=0 launched=0 stored=0 count=0
  local rss_start= rss_end= problem=
  while (($(date +%s) < end)); do
    launch Drill || { problem="launch $((launched + 1)) failed"; break; }
    launched=$((launched + 1))
    # The session is stored before its results show: the database is read
    # then, never while the program may be writing to it.
    wait_for 300 session_over || { problem="session $launched did not end"; break; }
    if has_window '^Application Error$'; then
      problem="session $launched ended with an error box"
      break
    fi
    count=$(stored_sessions)
    ((count == stored + 1)) || { problem="session $launched is not stored"; break; }
    stored=$count
    if (($(date +%s) >= next_sample)); then
      rss_end=$(rss_kb "$program_pid")
      rss_start=${rss_start:-$rss_end}
      next_sample=$(($(date +%s) + 60))
      echo "soak: $launched sessions, rss $((rss_end / 1024)) MB, load $(load)" >&2
    fi
  done
  rss_end=$(rss_kb "$program_pid")
  if [[ -n $problem ]]; then
    echo "soak: $problem after $(((soak_minutes * 60 - end + $(date +%s)) / 60)) minutes" >&2
    [[ -n ${QUILLMARK_BENCH_SHOTS:-} ]] && import -window root "$QUILLMARK_BENCH_SHOTS/soak.png"
    local box
    box=$(window '^Application Error$') || true
    [[ -n $box ]] && xdotool windowfocus --sync "$box" key Return
  fi
  kill -TERM "$program_pid"
  if ! wait_for 100 ended "$program_pid"; then
    problem="${problem:+$problem; }the program did not end on SIGTERM"
    echo "soak: the program did not end on SIGTERM within 10 s" >&2
    kill -KILL "$program_pid"
  fi
  wait "$program_pid" 2>/dev/null || true
  local warnings
  warnings=$(grep -cE 'Gtk-|Gdk-|GLib|Pango-|wx' "$scratch/program.err" || true)
  if ((warnings > 0)); then
    echo "soak: the program's warnings:" >&2
    grep -E 'Gtk-|Gdk-|GLib|Pango-|wx' "$scratch/program.err" | sort | uniq -c >&2
  fi
  local verdict=pass
  if ((rss_end - rss_start > 2048 || stored != launched || warnings > 0)) || [[ -n $problem ]]; then
    verdict=FAIL
  fi
  awk -v n="$launched" -v a="$rss_start" -v b="$rss_end" -v s="$stored" -v w="$warnings" \
    -v v="$verdict" 'BEGIN {
    printf "soak sessions %d, rss start %.1f MB, rss end %.1f MB; stored %d of %d, warnings %d: %s\n",
      n, a / 1024, b / 1024, s, n, w, v }'
  echo "soak: load $(load)" >&2
  end_ids "${soak_ids[@]}"
  kill "$bus_pid" 2>/dev/null || true
  bus_pid=
  unset DBUS_SESSION_BUS_ADDRESS
}

session_lines() {
total_q=0 total_b=0
for round in $(seq "$session_rounds"); do
  session_quillmark "$round"
  echo "session round $round: quillmark $measured %, load $(load)" >&2
  total_q=$(awk -v a="$total_q" -v b="$measured" 'BEGIN { print a + b }')
  session_bare
  echo "session round $round: bare      $measured %, load $(load)" >&2
  total_b=$(awk -v a="$total_b" -v b="$measured" 'BEGIN { print a + b }')
done
awk -v q="$total_q" -v b="$total_b" -v n="$session_rounds" 'BEGIN {
  printf "session CPU ratio %.2f (quillmark %.3f %%, bare %.3f %%)\n", q / b, q / n, b / n }'

tray_session
echo "tray: load $(load)" >&2
echo "tray CPU $measured %"
echo "tray wakes $measured_wakes per second"

waiting_lines

if [[ -n $soak_minutes ]]; then
  soak
fi
}
waiting_lines() {
  waiting_session
  echo "waiting: load $(load)" >&2
  echo "waiting CPU $measured %, wakes $measured_wakes per second"
}
if [[ -n $waiting_only ]]; then
  waiting_lines
  exit 0
fi
[[ -n $startup_only ]] || session_lines

# Start-up and memory on ten heavy years of history, and on two short lists.
start_private_x 1280x800
fresh_home short
"$lists" "$data" deep-work quiet
rm "$data/Settings.xml"
short_home=$HOME
fresh_home heavy
heavy_home=$HOME
echo "Generating ten heavy years of history..." >&2
TMPDIR=$scratch "$maker" "$data/Content.sdb"

# Prints "<milliseconds to map> <RSS kB>" for one start of the command, with
# HOME and the XDG folders under the folder given.
measure() {
  local home=$1 events=$scratch/events start pid mapped rss
  shift
  : >"$events"
  stdbuf -oL xev -root -event substructure >"$events" 2>/dev/null &
  local watcher=$!
  sleep 0.3
  start=$(date +%s%N)
  (cd "$root" && HOME=$home XDG_RUNTIME_DIR=$home/run XDG_DATA_HOME=$home/share \
    XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache exec "$@") >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 2000); do
    grep -q '^MapNotify' "$events" && break
    sleep 0.002
  done
  mapped=$(date +%s%N)
  sleep "$(awk -v now="$(date +%s%N)" -v start="$start" 'BEGIN {
    left = 2 - (now - start) / 1e9; printf "%.3f", (left > 0 ? left : 0) }')"
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  echo $(((mapped - start) / 1000000)) "$rss"
}

# One start of each first, so none pays for the X server's first client
# (and the heavy file has its indexes before it is timed).
measure "$heavy_home" "$program" >/dev/null
measure "$short_home" "$program" >/dev/null
measure "$heavy_home" "$bare" >/dev/null
measure "$heavy_home" "$reference" >/dev/null
total_q=0 total_s=0 total_b=0 total_r=0 rss_q=0 rss_b=0
for run in $(seq "$runs"); do
  read -r ms kb < <(measure "$heavy_home" "$program")
  echo "run $run: quillmark $ms ms, $((kb / 1024)) MB" >&2
  total_q=$((total_q + ms)) rss_q=$((rss_q + kb))
  read -r ms kb < <(measure "$heavy_home" "$bare")
  echo "run $run: bare      $ms ms, $((kb / 1024)) MB" >&2
  total_b=$((total_b + ms)) rss_b=$((rss_b + kb))
  read -r ms kb < <(measure "$heavy_home" "$reference")
  echo "run $run: reference $ms ms, $((kb / 1024)) MB" >&2
  total_r=$((total_r + ms))
  read -r ms kb < <(measure "$short_home" "$program")
  echo "run $run: short     $ms ms, $((kb / 1024)) MB" >&2
  total_s=$((total_s + ms))
done
echo "startup: load $(load)" >&2
awk -v q="$total_q" -v b="$total_b" -v rq="$rss_q" -v rb="$rss_b" -v n="$runs" 'BEGIN {
  printf "startup ratio %.2f (quillmark %d ms, bare %d ms); rss quillmark %.1f MB, bare %.1f MB\n",
    q / b, q / n, b / n, rq / n / 1024, rb / n / 1024 }'
awk -v q="$total_q" -v r="$total_r" -v n="$runs" 'BEGIN {
  printf "startup reference ratio %.2f (quillmark %d ms, reference %d ms)\n", q / r, q / n, r / n }'
awk -v q="$total_q" -v s="$total_s" -v n="$runs" 'BEGIN {
  spread = q > s ? (q - s) / s : (s - q) / q
  printf "startup data spread %.1f %% (heavy %d ms, short %d ms)\n", 100 * spread, q / n, s / n }'
