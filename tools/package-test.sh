#!/usr/bin/env bash
# Builds the Debian package from the normal build (build/, or
# $QUILLMARK_BUILD_DIR) and checks it: its fields and files, that every
# dependency it names is installed here in a version it accepts, and that the
# program in it starts from /tmp under a private X server until its main
# frame is shown, and ends on SIGTERM.
#
# By default the machine is left as it is: the package is unpacked into a
# scratch folder (dpkg-deb -x) and the program run from there. With CI=true
# or QUILLMARK_PACKAGE_INSTALL_TEST=1 it is installed system-wide instead,
# run from /usr/bin, removed again, and nothing of it may be left but the
# user's own folder (skipped when a quillmark package is installed already).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)

scratch=$(mktemp -d)
xvfb_pid=
program_pid=
installed_here=false
cleanup() {
  [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  # A failed run removes what it installed, so the next run tests again.
  if $installed_here; then
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quillmark \
      >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }

install=false
[[ ${CI:-} == true || ${QUILLMARK_PACKAGE_INSTALL_TEST:-} == 1 ]] && install=true

echo "== Debian package"
if $install && dpkg-query -W -f='${Status}' quillmark 2>/dev/null | grep -q 'install ok installed'; then
  echo "package test skipped: a quillmark package is installed here already, and stays"
  exit 0
fi
(cd "$build_dir" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/quillmark_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
contents=$(dpkg-deb --contents "$deb")
[[ "$depends" == *libwx* ]] || fail "Depends names no wxWidgets library: $depends"
[[ "$contents" == *" ./usr/bin/quillmark"* ]] || fail "no /usr/bin/quillmark"
for language in $(grep -v '^#' "$root/po/LINGUAS"); do
  [[ "$contents" == *" ./usr/share/locale/$language/LC_MESSAGES/quillmark.mo"* ]] ||
    fail "no $language catalog in the package"
done

# Each dependency ("name (>= version)", alternatives split by "|") is met by
# a package installed here.
satisfied() {
  local alternative name relation version have
  IFS='|' read -ra alternatives <<<"$1"
  for alternative in "${alternatives[@]}"; do
    read -r name relation version <<<"${alternative//[()]/ }"
    have=$(dpkg-query -W -f='${db:Status-Status} ${Version}\n' "${name%%:*}" 2>/dev/null |
      awk '$1 == "installed" {print $2; exit}')
    [[ -n "$have" ]] || continue
    [[ -z "$relation" ]] && return 0
    dpkg --compare-versions "$have" "$relation" "$version" && return 0
  done
  return 1
}
IFS=',' read -ra dependencies <<<"$depends"
for dependency in "${dependencies[@]}"; do
  satisfied "$dependency" || fail "the dependency '${dependency# }' is not installed here"
done

if $install; then
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
  installed_here=true
  mapfile -t installed < <(dpkg -L quillmark | while read -r path; do [[ -f "$path" ]] && echo "$path"; done)
  top=
else
  top=$scratch/unpacked
  dpkg-deb -x "$deb" "$top"
  mapfile -t installed < <(find "$top" -type f)
fi
# The program, its sounds, About page, translations, man page, desktop
# entry and icons: the button pictures are inside the program.
((${#installed[@]} >= 15)) || fail "the package holds only ${#installed[@]} files"
[[ -x "$top/usr/bin/quillmark" ]] || fail "the package's program cannot be run"
missing=$(ldd "$top/usr/bin/quillmark" | grep 'not found' || true)
[[ -z "$missing" ]] || fail "the program's libraries are not all found: $missing"
grep -q '^GenericName\[de\]=' "$top/usr/share/applications/org.quillmark.Quillmark.desktop" ||
  fail "the menu entry has no German name"
# The program finds its catalogs beside itself: its help reads in German.
english_help=$(env -u LANGUAGE LC_ALL=C.UTF-8 "$top/usr/bin/quillmark" --help)
german_help=$(LANGUAGE=de LC_ALL=de_DE.UTF-8 "$top/usr/bin/quillmark" --help)
[[ "$german_help" != "$english_help" ]] || fail "the packaged program's help is not in German"

# The server picks a free display itself and tells it once it listens; it
# never starts over when its last client (the probe below) leaves.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 number <&3 || fail "the X server did not start"
exec 3<&-
display=:$number
for _ in $(seq 300); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display xdpyinfo >/dev/null 2>&1 || fail "the X server $display does not answer"

mkdir -p "$scratch/home"
(cd /tmp && exec env -u DBUS_SESSION_BUS_ADDRESS HOME="$scratch/home" \
   XDG_RUNTIME_DIR="$scratch/home" XDG_DATA_HOME="$scratch/home/data" \
   XDG_CONFIG_HOME="$scratch/home/config" NO_AT_BRIDGE=1 GDK_GL=disable \
   DISPLAY="$display" "$top/usr/bin/quillmark") >"$scratch/program.log" 2>&1 &
program_pid=$!
shown=
for _ in $(seq 150); do
  if DISPLAY=$display xdotool search --onlyvisible --pid "$program_pid" --name 'Quillmark' >/dev/null 2>&1; then
    shown=yes; break
  fi
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -n "$shown" ]] || { cat "$scratch/program.log" >&2; fail "the packaged program showed no main frame"; }
[[ -f "$scratch/home/data/Quillmark/Content.sdb" ]] || fail "no per-user database was made"
kill -TERM "$program_pid"
wait "$program_pid" || fail "the program did not end cleanly on SIGTERM"
program_pid=

if ! $install; then
  echo "package test: unpacked, started from /tmp; not installed (CI=true or" \
    "QUILLMARK_PACKAGE_INSTALL_TEST=1 installs and removes it)"
  exit 0
fi
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quillmark >/dev/null
installed_here=false
for path in "${installed[@]}"; do
  [[ ! -e "$path" ]] || fail "$path is left after removing the package"
done
[[ ! -e /usr/share/quillmark ]] || fail "/usr/share/quillmark is left after removing the package"
[[ -f "$scratch/home/data/Quillmark/Content.sdb" ]] || fail "removing the package took the user's data"
echo "package test: installed, started from /tmp, removed cleanly"
