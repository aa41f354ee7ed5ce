# Sourced by the end-to-end scripts: a desktop of their own for the built
# program (a private X server, session bus, notification daemon and
# PulseAudio null sink; optionally a window manager), with HOME and the XDG
# folders in a temporary folder, and the steps they share. Every process
# started here is ended by its id when the script exits.
#
# Before sourcing, set:  program  the quillmark executable
#                        artefacts  the folder for screenshots
# Then: start_desktop [WIDTHxHEIGHT], and optionally start_window_manager.
# With no_notification_server=1 set before start_desktop, the desktop has no
# notification server, and its bus starts none on demand.
#
# Wayland: start_wayland_desktop after start_desktop (see it below) makes
# start_program run the program as a native Wayland client; stop_wayland_desktop
# goes back to X11 clients.
#
#   start_program / stop_program   run the program from the repository folder
#                                  and end it with SIGTERM (status 0 expected)
#   program_ended WHAT             waits for the program to end by itself;
#                                  its status is then $ended_status
#   check_program_log              fails on a toolkit warning or critical
#   click_control TITLE ROLE NAME  clicks the middle of the control found
#                                  by its window's title, role and name
#   press_tool NAME                presses the frame's tool bar tool of
#                                  that name (both need start_focus_reader)
#   open_launcher / launch LIST    the selected list's session launcher; its
#                                  "Launch Now", with $display the display
#   tray_icon_centre               "X Y", the middle of the tray icon
#   fail MESSAGE, step TEXT, shot NAME, click WINDOW X Y, sql QUERY
#   wait_files_quiet               until the per-user files stop changing
#   focus WINDOW                   activates it (under a window manager) or
#                                  gives it the keyboard
#   restart_bus                    a new session bus on the same socket
#   store_breathe_list SECONDS     the list "Evening" of one timer "Breathe"
#   write_placements / stored PREFIX  a Settings.xml of the windows' placements
#                                  (from the array `placed`), one read back
#   frame_menu KEY ITEM-KEY        opens a menu of the frame by its mnemonic
#                                  and, once it shows, picks an item
#   start_focus_reader             before start_program: the program's focus
#                                  and controls read through AT-SPI from then
#                                  on
#   expect_focus PATTERN [WHAT]    waits until the focused control matches
#   move_focus KEY PATTERN         presses KEY until the focus matches

e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$e2e_here/../.." && pwd)
mkdir -p "$artefacts"

source "$root/tools/lib/private-desktop.sh"
work=$scratch
# The session bus forks away from us; its id is told on start.
end_desktop() {
  end_started
  if [[ -n "${bus_pid:-}" ]]; then kill "$bus_pid" 2>/dev/null || true; fi
}
trap end_desktop EXIT

fail() {
  echo "FAIL: $*" >&2
  shot "failure" || true
  [[ -f "$work/program.log" ]] && { echo "--- program output" >&2; cat "$work/program.log" >&2; }
  exit 1
}
step() { echo "== $*"; }
shot() { import -window root "$artefacts/$1.png"; }
# True once window $1 looks the same in two captures a tenth apart: drawn,
# and no longer drawing. `wait_for 50 painted ID` before a screenshot.
painted() {
  local first second
  first=$(import -window "$1" rgb:- 2>/dev/null | md5sum) || return 1
  sleep 0.1
  second=$(import -window "$1" rgb:- 2>/dev/null | md5sum) || return 1
  [[ "$first" == "$second" ]]
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# xdotool's --sync waits, for ever, until a window maps, moves or takes the
# focus: each call is given a limit.
xdotool() {
  local status=0
  timeout 60 xdotool "$@" || status=$?
  [[ $status -ne 124 ]] || fail "xdotool $* did not finish within 60 s"
  return $status
}
# Placements in Settings.xml: `write_placements` writes a settings file of
# only the windows' placements from the caller's associative array `placed`
# ("x y width height" of the main, session, statistics and large display
# windows by key prefix); `stored PREFIX` reads one back.
settings() { echo "$data/Settings.xml"; }
stored() {
  local prefix=$1 key values=()
  for key in pos_x pos_y size_x size_y; do
    values+=("$(sed -n "s/.*<${prefix}_${key} value=\"\(-\?[0-9]*\)\".*/\1/p" "$(settings)")")
  done
  echo "${values[*]}"
}
write_placements() {
  mkdir -p "$data"
  chmod 700 "$data"
  local prefix key values names=(pos_x pos_y size_x size_y)
  {
    echo '<?xml version="1.0" standalone="no" ?>'
    echo '<settings value="">'
    for prefix in window_main window_session window_statistics; do
      read -ra values <<<"${placed[$prefix]}"
      for key in 0 1 2 3; do
        echo "    <${prefix}_${names[key]} value=\"${values[key]}\" />"
      done
    done
    echo '    <themes value="default">'
    echo '        <theme value="">'
    read -ra values <<<"${placed[window_display_large]}"
    for key in 0 1 2 3; do
      echo "            <window_display_large_${names[key]} value=\"${values[key]}\" />"
    done
    echo '        </theme>'
    echo '    </themes>'
    echo '</settings>'
  } >"$(settings)"
}
# Waits for the program's write to end rather than failing on its lock.
sql() { sqlite3 -cmd ".timeout 10000" "$data/Content.sdb" "$1"; }
# One list "Evening" of one timer "Breathe" of SECONDS, stored through a first
# start of the program (so the database is the program's own).
store_breathe_list() {
  start_program
  stop_program
  sql "insert into tb_activity_list (c_name,c_guid,c_settings) VALUES
         ('Evening','11111111-2222-3333-4444-555555555555','');
       insert into tb_activity (c_type,c_guid,c_parent_guid,c_name,c_duration,c_settings) VALUES
         ('0','AAAAAAAA-0000-0000-0000-000000000001','11111111-2222-3333-4444-555555555555',
          'Breathe','$1','fg_color:255,255,255,255|bg_color:8,40,160,255|');"
}

export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
export NO_AT_BRIDGE=1 GDK_GL=disable CANBERRA_DRIVER=pulse
unset PULSE_SERVER PULSE_SINK DBUS_SESSION_BUS_ADDRESS GDK_BACKEND WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/pulse"
chmod 700 "$XDG_RUNTIME_DIR"
echo "autospawn = no" >"$XDG_CONFIG_HOME/pulse/client.conf"
data=$XDG_DATA_HOME/Quillmark

has_owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q "boolean true"
}
null_sink_settled() {
  local latency
  latency=$(pactl list sinks | awk '/Latency:/ {print $2; exit}')
  [[ -n "$latency" && "$latency" -lt 100000 ]]
}

start_desktop() {
  step "a desktop of our own"
  start_private_x "${1:-1280x800}" || fail "no X server"

  if [[ -n "${no_notification_server:-}" ]]; then
    session_bus_without_notifications
  else
    { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork \
      --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS
    dunst -config "$e2e_here/dunstrc" >"$work/dunst.log" 2>&1 &
    started+=($!)
    wait_for 50 has_owner org.freedesktop.Notifications || fail "no notification daemon"
  fi
  dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" \
    >"$work/notify.log" 2>&1 &
  started+=($!)

  pulseaudio --daemonize=no -n --exit-idle-time=-1 -L module-native-protocol-unix \
    -L "module-null-sink sink_name=nullsink" -L module-always-sink >"$work/pulse.log" 2>&1 &
  started+=($!)
  wait_for 50 pactl info || fail "no sound server"
  pactl set-default-sink nullsink
  parec --latency-msec=20 -d nullsink.monitor >/dev/null &
  started+=($!)
  wait_for 100 null_sink_settled || fail "the null sink's latency did not settle"
}

# A session bus like the standard one whose services, started on demand,
# are the installed ones apart from any notification server (a notification
# daemon installed on the machine would otherwise start at the first Notify).
session_bus_without_notifications() {
  local services=$work/bus-services service
  mkdir -p "$services"
  for service in /usr/share/dbus-1/services/*.service; do
    grep -q '^Name=org\.freedesktop\.Notifications$' "$service" || cp "$service" "$services/"
  done
  sed "s|<standard_session_servicedirs */>|<servicedir>$services</servicedir>|" \
    /usr/share/dbus-1/session.conf >"$work/session-bus.conf"
  { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon \
    --config-file="$work/session-bus.conf" --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS
  ! has_owner org.freedesktop.Notifications || fail "a notification server is on the bus"
}

# Ends the session bus and starts a new one on the same socket, as a desktop
# whose bus restarts does. The address exported here is the new bus's (its
# guid differs, which libdbus clients check); a program already running keeps
# the one it was started with. What ran on the old bus ends with it.
restart_bus() {
  local socket=${DBUS_SESSION_BUS_ADDRESS#unix:path=}
  socket=${socket%%,*}
  [[ "$DBUS_SESSION_BUS_ADDRESS" == unix:path=* && -S "$socket" ]] ||
    fail "the session bus is not on a socket file: $DBUS_SESSION_BUS_ADDRESS"
  kill "$bus_pid"
  wait_for 50 bash -c "! kill -0 $bus_pid" || fail "the session bus did not end"
  { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork \
    --address="unix:path=$socket" --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS
}

# openbox, for what depends on frames, focus and stacking.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  started+=($!)
  wait_for 50 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "the window manager did not start"
}

# A Wayland compositor for the program, on the desktop of start_desktop:
#
#   start_wayland_desktop           weston nested in the private X server: it
#                                   draws its 1280x800 output at the X
#                                   screen's top left (screenshots show the
#                                   program's windows), and keys sent with
#                                   xdotool reach the focused Wayland window
#   start_wayland_desktop headless  weston with no seat (no keyboard, no
#                                   pointer) and no output to look at
#   stop_wayland_desktop            ends weston; start_program runs X11
#                                   clients again
#
# Its socket is in the private XDG_RUNTIME_DIR. From then on start_program
# and wayland_client run the program with WAYLAND_DISPLAY and
# GDK_BACKEND=wayland and without DISPLAY, and start_program waits for the
# main frame through the focus reader (started here when it is not yet):
# no X tool sees a Wayland window. Find windows with wayland_window (and the
# one keys go to with wayland_active), press tools with press_tool, and
# drive the rest by keys and the command line: click_control, focus,
# frame_menu and launch are X11's. For the pointer see wayland_pointer.
# Give start_desktop a screen of 1300x820, larger than weston's output, so
# that the X pointer can go around it.
wayland_socket=
start_wayland_desktop() {
  local backend=(--backend=x11-backend.so --use-pixman --width=1280 --height=800)
  [[ "${1:-}" == headless ]] && backend=(--backend=headless-backend.so)
  step "a Wayland compositor: weston ${1:-nested}"
  [[ -n "${focus_reader_PID:-}" ]] || start_focus_reader
  weston "${backend[@]}" --socket=wayland-quillmark --idle-time=0 \
    >>"$work/weston.log" 2>&1 &
  weston_pid=$!
  started+=($weston_pid)
  wait_for 300 wayland_shell_ready || fail "weston did not start: $(tail -5 "$work/weston.log")"
  wayland_socket=wayland-quillmark
}
wayland_shell_ready() {
  WAYLAND_DISPLAY=wayland-quillmark weston-info 2>/dev/null | grep -q "'xdg_wm_base'"
}
stop_wayland_desktop() {
  kill "$weston_pid"
  wait_ended "$weston_pid" 30 "weston to end" || fail "weston did not end"
  wayland_socket=
}
# Runs the command as a Wayland client of that compositor.
wayland_client() {
  env -u DISPLAY WAYLAND_DISPLAY="$wayland_socket" GDK_BACKEND=wayland "$@"
}
# Waits until a window of the program whose accessible name matches the
# shell pattern shows (on Wayland): a window's title, the display's
# "LIST: ACTIVITY, STATE".
wayland_window() {
  ask_focus shown 30 "$1" >/dev/null
}
# Waits until such a window is the active one: keys go to it.
wayland_active() {
  ask_focus active 30 "$1" >/dev/null
}
# Moves weston's pointer to (X, Y) of its output. It follows the X pointer
# once the X pointer has entered its window, so the X pointer goes out of
# it first.
wayland_pointer() {
  xdotool mousemove 1295 815 mousemove "$1" "$2"
}

start_program() {
  if [[ -n "$wayland_socket" ]]; then
    (cd "$root" && exec env -u DISPLAY WAYLAND_DISPLAY="$wayland_socket" GDK_BACKEND=wayland \
      "$program" "$@") >>"$work/program.log" 2>&1 &
    program_pid=$!
    started+=($program_pid)
    if ! wayland_window Quillmark; then
      ! ended "$program_pid" || fail "the program ended before its main frame appeared"
      fail "the main frame did not appear"
    fi
    frame=
    return 0
  fi
  (cd "$root" && exec "$program" "$@") >>"$work/program.log" 2>&1 &
  program_pid=$!
  started+=($program_pid)
  wait_for 100 window '^Quillmark$' || fail "the main frame did not appear"
  frame=$(window '^Quillmark$')
  xdotool windowfocus --sync "$frame" || fail "the main frame takes no input"
}
stop_program() {
  kill -TERM "$program_pid"
  program_ended "the program to end after SIGTERM"
  [[ $ended_status -eq 0 ]] || fail "the program ended with status $ended_status after SIGTERM"
}
# A minute is far more than an exit takes on a loaded machine; a program
# still running then is shown (its threads' stacks), killed, and the test
# fails.
program_ended() {
  wait_ended "$program_pid" 60 "$1" || fail "timed out waiting for $1 (its state is above)"
}

# The program's output over the whole run: no toolkit warning or critical.
check_program_log() {
  if grep -E '(Gtk|Gdk|GLib|GLib-GObject|GLib-GIO|Pango)-(WARNING|CRITICAL)' "$work/program.log"; then
    fail "the toolkit warned on the program's output"
  fi
}

# Waits until the program has stopped writing its per-user files: their
# listing unchanged for a second (its placement saves settle half a second
# after the windows do).
per_user_listing() { ls -l --time-style=full-iso "$data"; }
wait_files_quiet() {
  local last now _
  last=$(per_user_listing)
  for _ in $(seq 30); do
    sleep 1
    now=$(per_user_listing)
    [[ "$now" == "$last" ]] && return 0
    last=$now
  done
  fail "the per-user files kept changing"
}

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

# The program's shown windows, menus included, counted.
program_windows() { count_windows --onlyvisible --classname '^quillmark$'; }
frame_menu() {
  local before
  focus "$frame"
  before=$(program_windows)
  xdotool key "alt+$1"
  more_windows() { (($(program_windows) > before)); }
  wait_for 50 more_windows ||
    fail "the menu alt+$1 did not open"
  xdotool key "$2"
}

# Controls found as a screen reader finds them, by the focus reader.
click_control() {
  local centre
  centre=$(ask_focus centre 30 "$1|$2|$3") || fail "$centre"
  # Not --sync: that waits for the pointer to move, which it never does when
  # it already stands there (the same button pressed twice). The server
  # takes the move before the click either way.
  # shellcheck disable=SC2086  # "X Y"
  xdotool mousemove $centre click 1
}
# The tool bar draws its tools itself: they have names but no place of their
# own on the screen, and are pressed as a screen reader presses them.
press_tool() {
  local said
  said=$(ask_focus action 30 "Quillmark|push button|$1") || fail "$said"
}

# The program's icon embedded in the tray: its one small shown window.
tray_icon_centre() {
  local icon WINDOW X Y WIDTH HEIGHT SCREEN
  for icon in $(search_windows --onlyvisible --classname '^quillmark$'); do
    eval "$(xdotool getwindowgeometry --shell "$icon" 2>/dev/null)" || continue
    if ((WIDTH <= 64 && HEIGHT <= 64)); then
      echo $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
      return 0
    fi
  done
  return 1
}

# The list panel's Launch button opens the launcher of the selected list.
open_launcher() {
  click_control Quillmark "push button" Launch
  wait_for 50 window '^Customize This Session\.\.\.$' || fail "no session launcher"
}
launch() {
  open_launcher
  xdotool windowfocus --sync "$(window '^Customize This Session\.\.\.$')" key Return
  wait_for 50 window "^$1\$" || fail "the display did not appear"
  display=$(window "^$1\$")
}

# The keyboard's place, read back as a screen reader reads it (focused.py,
# one reader for the whole run). Started before the program, which then
# starts with its accessibility bridge on this desktop's bus.
start_focus_reader() {
  unset NO_AT_BRIDGE
  coproc focus_reader { exec /usr/bin/python3 "$e2e_here/focused.py"; }
  started+=($focus_reader_PID)
  ask_focus ready 20 >/dev/null && wait_for 100 has_owner org.a11y.Bus ||
    fail "no accessibility bus"
}
# Sends one request to the reader; prints where the focus is ("ROLE:NAME")
# and fails when the reader says so.
ask_focus() {
  local reply
  echo "$*" >&"${focus_reader[1]}"
  # Every request is answered within its own seconds (30 at most here).
  read -r -t 90 reply <&"${focus_reader[0]}" || { echo "no answer from the focus reader"; return 1; }
  echo "${reply#* }"
  [[ $reply == ok* ]]
}
# Waits until the focused control of the program's active window matches the
# shell pattern ("push button:Filter", "list item:*").
expect_focus() {
  local seen
  seen=$(ask_focus wait "$1" 20) || fail "${2:-the focus} is on '$seen', not '$1'"
}
# Presses the key once at a time, each time waiting until the focus has
# moved, until it is on a control matching the pattern (ten presses at most).
move_focus() {
  local key=$1 target=$2 seen _
  seen=$(ask_focus where)
  for _ in $(seq 10); do
    # shellcheck disable=SC2053  # the target is a pattern
    [[ $seen == $target ]] && return 0
    xdotool key "$key"
    seen=$(ask_focus change "$seen" 20) || fail "$key did not move the focus from '$seen'"
  done
  fail "$key did not bring the focus to '$target' (it is on '$seen')"
}
