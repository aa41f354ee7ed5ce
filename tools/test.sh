#!/usr/bin/env bash
# Installs what is missing, builds Quillmark and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
