#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Quillmark
# needs, skipping what is already installed; a second run takes seconds.
#   --program   only what building and running the program needs
#   --check     install nothing; the status says whether anything is missing
set -euo pipefail

program_only=false
check_only=false
for argument in "$@"; do
  case $argument in
    --program) program_only=true ;;
    --check) check_only=true ;;
    *) echo "install-deps.sh: unknown option $argument" >&2; exit 2 ;;
  esac
done

program_packages=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libgtk-3-dev libsqlite3-dev libtinyxml2-dev uuid-dev
  libcanberra-dev libcanberra-pulse libsndfile1-dev libcurl4-openssl-dev
  libayatana-appindicator3-dev
  # the X server's idle time (the screensaver extension)
  libxss-dev
  # emoji in the names users type, in colour
  fonts-noto-color-emoji
  # the translations: msgfmt compiles them; the toolkit's own catalogs
  # translate its stock buttons
  gettext wx3.2-i18n
)

development_packages=(
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev locales
  # the translations' check (xgettext, msgmerge) comes with gettext above
  xvfb xauth x11-utils xdotool imagemagick desktop-file-utils appstream
  # the tray: an X11 tray host, and a private session bus with a fake
  # StatusNotifierWatcher (python3-gi) queried with gdbus
  trayer python3-gi libglib2.0-bin
  pulseaudio pulseaudio-utils sox
  # a desktop sound theme for the sounds' playback tests
  sound-theme-freedesktop
  # the end-to-end test: a session bus, a notification daemon, a database reader
  dbus dunst sqlite3
  # the accessibility test: the accessibility bus and registry, read from Python
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # placement, focus and stacking under a window manager
  openbox
  # a Wayland desktop: weston nested in the private X server, or headless
  weston
  # fuzzing (tools/fuzz.sh): clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
  # the sound maker (tools/make-sounds.py)
  python3
)

packages=("${program_packages[@]}")
if ! $program_only; then
  packages+=("${development_packages[@]}")
fi

# One query for all packages: a start with nothing to install stays quick.
declare -A installed=()
while read -r package state; do
  [[ "$state" == "install ok installed" ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
  [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
done

# The tests run the program under a German and a French locale, and the
# stored numbers' tests under a locale with a decimal comma.
wanted_locales=(de_DE.UTF-8 fr_FR.UTF-8)
missing_locales=()
if ! $program_only; then
  available_locales=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  for wanted in "${wanted_locales[@]}"; do
    short=$(echo "$wanted" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
    grep -qx "$short" <<<"$available_locales" || missing_locales+=("$wanted")
  done
fi

generate_locales() {
  ((${#missing_locales[@]} > 0)) || return 0
  echo "Generating locales: ${missing_locales[*]}"
  for wanted in "${missing_locales[@]}"; do
    "${sudo_cmd[@]}" sed -i "s/^# *\(${wanted//./\\.} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${wanted//./\\.} UTF-8" /etc/locale.gen ||
      echo "$wanted UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo_cmd[@]}" locale-gen >/dev/null
}

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi

if ((${#missing[@]} == 0)); then
  if $check_only && ((${#missing_locales[@]} > 0)); then
    echo "Missing locales: ${missing_locales[*]}"
    exit 1
  fi
  $check_only || generate_locales
  exit 0
fi
if $check_only; then
  echo "Missing: ${missing[*]}"
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
generate_locales
