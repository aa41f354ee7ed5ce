# Sourced by the translation scripts: how the catalog template is made.
# extract_texts ROOT OUTPUT writes the template of every text the program
# marks for translation (the windows' _(), wxPLURAL, wxTRANSLATE; the
# toolkit-free code's Tr, TrPlural, TrLater) and of the menu entry and
# AppStream metainfo, with file names but no line numbers, so a template
# changes only when a text does.
extract_texts() {
  local root=$1 output=$2
  local -a sources
  mapfile -t sources < <(cd "$root" && find util model store session remote toolkit display maintenance ui app \
    \( -name '*.cpp' -o -name '*.h' \) ! -name '*_test.cpp' | LC_ALL=C sort)
  (cd "$root" && xgettext --from-code=UTF-8 \
    --keyword=_ --keyword=wxPLURAL:1,2 --keyword=wxTRANSLATE \
    --keyword=wxGETTEXT_IN_CONTEXT:1c,2 \
    --keyword=Tr --keyword=TrPlural:1,2 --keyword=TrLater \
    --add-comments=TRANSLATORS: --add-location=file \
    --package-name=Quillmark --package-version=3 \
    --msgid-bugs-address=quillmark@localhost --force-po \
    -o "$output" "${sources[@]}" \
    tools/desktop/org.quillmark.Quillmark.desktop \
    tools/desktop/org.quillmark.Quillmark.metainfo.xml)
}

# The languages of po/LINGUAS.
shipped_languages() {
  grep -v '^#' "$1/po/LINGUAS" | tr -s ' \n' '\n' | sed '/^$/d'
}
