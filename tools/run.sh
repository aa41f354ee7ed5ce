#!/usr/bin/env bash
# Installs what is missing, builds Quillmark and starts it from its
# installation folder (the repository), where it finds data/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
cd "$root"
exec "$build_dir/quillmark"
