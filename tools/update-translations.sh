#!/usr/bin/env bash
# Makes po/quillmark.pot again from the sources and merges every language of
# po/LINGUAS with it: new texts arrive untranslated, changed ones fuzzy, for
# the translator to fill in (tools/check-translations.sh says what is left).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/translation-sources.sh"

extract_texts "$root" "$root/po/quillmark.pot"
# The creation date alone would make a new template at every run.
sed -i -e '/^"POT-Creation-Date:/d' -e '1,/^#$/c\# The texts of Quillmark to translate, made by tools/update-translations.sh.\n#' \
  "$root/po/quillmark.pot"
for language in $(shipped_languages "$root"); do
  po="$root/po/$language.po"
  if [[ -f "$po" ]]; then
    msgmerge --quiet --update --backup=none --add-location=file "$po" "$root/po/quillmark.pot"
    msgattrib --no-obsolete --add-location=file -o "$po" "$po"
  else
    msginit --no-translator --locale="$language" -i "$root/po/quillmark.pot" -o "$po"
  fi
done
