#!/usr/bin/env bash
# The translations as a translator leaves them, for the programs' messages
# (po/) and the bundled pictures' titles (po/pictures/): each template made
# from today's sources (scripts/update-pot, scripts/update-pictures-pot) is
# the one kept, but for its date; every catalogue of po/LINGUAS is complete
# (msgfmt --check --statistics tells no fuzzy or untranslated message, and
# msgcmp finds every message of the template translated) and keeps its
# values (po_check.py).
#   po_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(cd "$1" && pwd)
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

Fail() {
    printf 'FAIL: %s\n' "$*"
    failures=$((failures + 1))
}

Without_date() {
    grep -v '^"POT-Creation-Date: ' "$1"
}

# Template_check SCRIPT KEPT: the template SCRIPT makes is KEPT.
Template_check() {
    local made=$work/$(basename "$2")
    if ! "$source_dir/scripts/$1" "$made"; then
        Fail "scripts/$1 cannot make the template"
    elif ! diff <(Without_date "$2") <(Without_date "$made") >"$work/pot.diff"; then
        Fail "${2#"$source_dir/"} is not the template of today's sources: run scripts/$1, then msgmerge each language (docs/translating.md)"
        head -30 "$work/pot.diff"
    else
        echo "ok: ${2#"$source_dir/"} is the template of today's sources"
    fi
}

# Catalogues_check DIR TEMPLATE: every language's DIR/LANG.po is complete.
Catalogues_check() {
    local before=$failures language po statistics
    for language in $languages; do
        po=$1/$language.po
        if [ ! -f "$po" ]; then
            Fail "${po#"$source_dir/"} is missing"
            continue
        fi
        if ! statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
            Fail "${po#"$source_dir/"} does not pass msgfmt --check: $statistics"
        elif [[ "$statistics" == *fuzzy* || "$statistics" == *untranslated* ]]; then
            Fail "${po#"$source_dir/"} is not complete: $statistics"
        fi
        if ! msgcmp "$po" "$2" 2>"$work/msgcmp"; then
            Fail "${po#"$source_dir/"} lacks messages of the template:"
            head -10 "$work/msgcmp"
        fi
    done
    [ "$failures" -eq "$before" ] && echo "ok: every catalogue of ${1#"$source_dir/"} ($(echo $languages)) is complete"
}

languages=$(grep -v '^#' "$source_dir/po/LINGUAS")
Template_check update-pot "$source_dir/po/tintora.pot"
Template_check update-pictures-pot "$source_dir/po/pictures/tintora-pictures.pot"
Catalogues_check "$source_dir/po" "$source_dir/po/tintora.pot"
Catalogues_check "$source_dir/po/pictures" "$source_dir/po/pictures/tintora-pictures.pot"

python3 "$source_dir/tests/language/po_check.py" --self-test || failures=$((failures + 1))
python3 "$source_dir/tests/language/po_check.py" "$source_dir/po" || failures=$((failures + 1))
python3 "$source_dir/tests/language/po_check.py" "$source_dir/po/pictures" "$source_dir/po/LINGUAS" || failures=$((failures + 1))
exit $((failures > 0))
