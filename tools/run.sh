#!/usr/bin/env bash
# Installs what is missing, builds the program and its translations (not its
# tests) and starts it in the repository. The program finds data/ there from
# any folder (the build notes where it is beside the program), and the
# translations beside itself.
# The package check and the build write to a log in the build folder, shown
# only when a step fails; a run with nothing to do prints nothing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
mkdir -p "$build_dir"
log=$build_dir/run.log
: >"$log"

fail() {
  echo "Quillmark: $1 failed. The end of its output ($log):" >&2
  tail -n 40 "$log" >&2
  exit 1
}

if ! "$root/tools/install-deps.sh" --program --check >>"$log" 2>&1; then
  echo "Installing missing packages…"
  "$root/tools/install-deps.sh" --program >>"$log" 2>&1 || fail "Installing packages"
fi

# A first configure leaves the tests and benchmarks out; a folder that the
# test command configured keeps its options. Later builds configure again
# by themselves when a build file changed.
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCHMARKS=OFF >>"$log" 2>&1 ||
    fail "Configuring the build"
fi

# Only the program and its catalogs are built, and only when a file changed
# since the last build from here (the stamp): a start with nothing to do
# skips even make's walk over the targets. A build that compiles something
# says so once.
stamp=$build_dir/run.stamp
changed=yes
if [[ -x "$build_dir/quillmark" && -f "$stamp" ]]; then
  changed=$(find "$root" \( -path "$root/.git" -o -path "$root/build*" -o -path "$build_dir" \) \
    -prune -o -type f -newer "$stamp" -print -quit)
fi
if [[ -n "$changed" ]]; then
  if [[ -x "$build_dir/quillmark" ]]; then
    building="Building Quillmark…"
  else
    building="Building Quillmark (the first build takes a few minutes)…"
  fi
  touch "$stamp.new"
  cmake --build "$build_dir" --target quillmark quillmark_translations --parallel "$(nproc)" >>"$log" 2>&1 &
  build=$!
  while kill -0 "$build" 2>/dev/null; do
    if [[ -n "$building" ]] && grep -q -E 'Building|Linking' "$log"; then
      echo "$building"
      building=
    fi
    sleep 0.2
  done
  wait "$build" || fail "Building"
  # Files changed during the build are newer than this and count next time.
  mv "$stamp.new" "$stamp"
fi

cd "$root"
exec "$build_dir/quillmark" "$@"
