#!/usr/bin/env bash
# Fails when po/quillmark.pot is not what the sources make (a marked text
# missing, or one no code marks any more), when a language of po/LINGUAS
# has an untranslated, fuzzy or missing text or one the template does not
# hold, when a placeholder differs from its English text (msgfmt --check),
# or when a translated menu or button text lost its mnemonic or has two.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/translation-sources.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Entries without their places and without the header, in one order.
entries() {
  msgcat --no-location --no-wrap --sort-output "$1" | awk 'BEGIN { RS=""; ORS="\n\n" } NR > 1'
}

extract_texts "$root" "$work/made.pot"
if ! diff -u <(entries "$root/po/quillmark.pot") <(entries "$work/made.pot") >"$work/pot.diff"; then
  echo "po/quillmark.pot is out of date with the sources (run tools/update-translations.sh):"
  grep '^[-+]msgid' "$work/pot.diff" | sed 's/^-/  no longer marked: /; s/^+/  not in the template: /'
  status=1
fi

for language in $(shipped_languages "$root"); do
  po="$root/po/$language.po"
  if [[ ! -f "$po" ]]; then
    echo "po/$language.po is missing"
    status=1
    continue
  fi
  if ! msgfmt --check -o /dev/null "$po" 2>"$work/msgfmt.txt"; then
    echo "po/$language.po:"; cat "$work/msgfmt.txt"
    status=1
  fi
  counts=$(LC_ALL=C msgfmt --statistics -o /dev/null "$po" 2>&1)
  if [[ "$counts" == *fuzzy* || "$counts" == *untranslated* ]]; then
    echo "po/$language.po is not complete: $counts"
    msgattrib --only-fuzzy --no-wrap "$po" | grep '^msgid ' | sed '1d; s/^/  fuzzy: /' || true
    msgattrib --untranslated --no-wrap "$po" | grep '^msgid ' | sed '1d; s/^/  untranslated: /' || true
    status=1
  fi
  # The same texts as the template, no more and no fewer.
  diff <(msgattrib --no-obsolete "$po" | msgcat --no-location --no-wrap --sort-output - |
           grep -E '^(msgctxt|msgid|msgid_plural) ') \
       <(msgcat --no-location --no-wrap --sort-output "$root/po/quillmark.pot" |
           grep -E '^(msgctxt|msgid|msgid_plural) ') >"$work/ids.diff" || {
    echo "po/$language.po does not hold the template's texts (run tools/update-translations.sh):"
    sed -n 's/^< /  not in the template: /p; s/^> /  missing: /p' "$work/ids.diff"
    status=1
  }
  # A mnemonic: one "&" before a letter, where the English has one.
  python3 - "$po" <<'PY' || status=1
import ast, re, subprocess, sys
po = sys.argv[1]
text = subprocess.run(["msgcat", "--no-wrap", "--no-location", po], capture_output=True,
                      text=True, check=True).stdout
def unquote(lines):
    return "".join(ast.literal_eval(line.split(" ", 1)[1]) for line in lines)
faults = []
for entry in text.split("\n\n"):
    ids = [l for l in entry.splitlines() if l.startswith("msgid ")]
    strs = [l for l in entry.splitlines() if l.startswith("msgstr")]
    if not ids or not strs:
        continue
    msgid = unquote(ids[:1])
    if not msgid:
        continue
    def marks(s):
        return re.findall(r"&(?!&)(.)", s.replace("&&", ""))
    for line in strs:
        translated = ast.literal_eval(line.split(" ", 1)[1])
        # A menu item's keys, after a tab, are read by the toolkit: never translated.
        if "\t" in msgid and translated.partition("\t")[2] != msgid.partition("\t")[2]:
            faults.append(f"  {msgid!r} -> {translated!r} (the keys after the tab differ)")
    if len(marks(msgid)) != 1:
        continue
    for line in strs:
        translated = ast.literal_eval(line.split(" ", 1)[1])
        found = marks(translated)
        if len(found) != 1 or not found[0].isalnum():
            faults.append(f"  {msgid!r} -> {translated!r}")
if faults:
    print(f"{po}: a mnemonic lost or doubled, or a menu item's keys changed:")
    print("\n".join(faults))
    sys.exit(1)
PY
done
exit $status
