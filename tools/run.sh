#!/usr/bin/env bash
# Installs what is missing, builds Quillmark and starts it from its
# installation folder (the repository), where it finds data/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILLMARK_BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
if [[ ! -x "$build_dir/quillmark" ]]; then
  echo "Built the Quillmark core library and its tests; the desktop program is not part of this build yet."
  exit 0
fi
cd "$root"
exec "$build_dir/quillmark"
