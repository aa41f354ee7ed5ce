#!/usr/bin/env bash
# Installs what is missing, builds the program (not its tests) and starts it
# from its installation folder (the repository), where it finds data/.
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

# Only the program is built. A build that compiles something says so once.
if [[ -x "$build_dir/quillmark" ]]; then
  building="Building Quillmark…"
else
  building="Building Quillmark (the first build takes a few minutes)…"
fi
cmake --build "$build_dir" --target quillmark --parallel "$(nproc)" >>"$log" 2>&1 &
build=$!
while kill -0 "$build" 2>/dev/null; do
  if [[ -n "$building" ]] && grep -q -E 'Building|Linking' "$log"; then
    echo "$building"
    building=
  fi
  sleep 0.2
done
wait "$build" || fail "Building"

cd "$root"
exec "$build_dir/quillmark" "$@"
