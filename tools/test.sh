#!/usr/bin/env bash
# Installs what is missing, builds Quillmark and runs every test: once in the
# normal build and once more with AddressSanitizer and UndefinedBehaviorSanitizer
# (a second build folder, so the normal build stays quick to iterate on).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
sanitize_dir=${QUILLMARK_SANITIZE_DIR:-$root/build-sanitize}
jobs=$(nproc)

"$root/tools/install-deps.sh"

echo "== Normal build"
QUILLMARK_BUILD_DIR=$build_dir "$root/tools/build.sh"
(cd "$build_dir" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
if [[ -x "$build_dir/quillmark" ]]; then
  QUILLMARK_BUILD_DIR=$build_dir "$root/tools/package-test.sh"
fi

echo "== Sanitizer build"
QUILLMARK_BUILD_DIR=$sanitize_dir "$root/tools/build.sh" \
  -DQUILLMARK_SANITIZE=ON -DQUILLMARK_BUILD_BENCHMARKS=OFF -DQUILLMARK_BUILD_GUI=OFF
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$sanitize_dir" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
