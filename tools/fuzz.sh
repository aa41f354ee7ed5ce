#!/usr/bin/env bash
# Runs the fuzzers with libFuzzer for a chosen time each.
#   tools/fuzz.sh [SECONDS] [TARGET...]     (default: 60 seconds, every target)
# New inputs that libFuzzer keeps go to build-fuzz/corpus/<target>/; crashing
# inputs to build-fuzz/crashes/<target>/ (copy those into
# tests/fuzz/corpus/<target>/ once fixed, so the replay guards them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILLMARK_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true

"$root/tools/install-deps.sh"
CC=clang CXX=clang++ QUILLMARK_BUILD_DIR=$build_dir "$root/tools/build.sh" \
  -DQUILLMARK_FUZZ=ON -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCHMARKS=OFF

targets=("$@")
if ((${#targets[@]} == 0)); then
  for program in "$build_dir"/tests/fuzz/*_fuzz; do
    name=$(basename "$program")
    targets+=("${name%_fuzz}")
  done
fi

for target in "${targets[@]}"; do
  work="$build_dir/corpus/$target"
  crashes="$build_dir/crashes/$target"
  mkdir -p "$work" "$crashes"
  echo "== $target for ${seconds}s"
  "$build_dir/tests/fuzz/${target}_fuzz" "$work" "$root/tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" -print_final_stats=1 2>&1 | tail -n 25
done
