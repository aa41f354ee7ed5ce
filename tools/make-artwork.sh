#!/usr/bin/env bash
# Renders the display's button pictures from their SVG sources in
# tools/artwork/ to PNG: data/ by default, or the folder given as the only
# argument. Each SVG carries its own pixel size (64 or 24), so the PNGs come
# out at exactly that size with an alpha channel. The output depends only on
# the sources and rsvg-convert (Debian's librsvg2-bin), so running it again
# reproduces the committed files byte for byte.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out_dir=${1:-$root/data}
mkdir -p "$out_dir"
for svg in "$root"/tools/artwork/button_*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert --format=png --output="$out_dir/$name.png" "$svg"
done
