#!/usr/bin/env bash
# Checks that data/ holds exactly the sounds tools/make-sounds.py makes:
# synthesises them into a temporary folder and compares them byte for byte
# with the committed files. Run after changing tools/make-sounds.py, and
# before committing data/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
python3 "$root/tools/make-sounds.py" "$fresh"
status=0
for made in "$fresh"/*; do
  name=$(basename "$made")
  if ! cmp -s "$made" "$root/data/$name"; then
    echo "data/$name differs from what the tools make: run tools/make-sounds.py" >&2
    status=1
  fi
done
exit $status
