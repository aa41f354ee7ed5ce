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
  libcanberra-dev libcanberra-pulse libpng-dev libcurl4-openssl-dev
  libayatana-appindicator3-dev
  # emoji in the names users type, in colour
  fonts-noto-color-emoji
)

development_packages=(
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev locales
  xvfb xauth x11-utils xdotool imagemagick desktop-file-utils appstream
  # the tray: an X11 tray host, and a private session bus with a fake
  # StatusNotifierWatcher (python3-gi) queried with gdbus
  trayer python3-gi libglib2.0-bin
  pulseaudio pulseaudio-utils sox
  # the end-to-end test: a session bus, a notification daemon, a database reader
  dbus dunst sqlite3
  # the accessibility test: the accessibility bus and registry, read from Python
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # placement, focus and stacking under a window manager
  openbox
  # fuzzing (tools/fuzz.sh): clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
  # artwork and sound tools (tools/make-artwork.sh, tools/make-sounds.py)
  librsvg2-bin python3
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

if ((${#missing[@]} == 0)); then
  exit 0
fi
if $check_only; then
  echo "Missing: ${missing[*]}"
  exit 1
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
