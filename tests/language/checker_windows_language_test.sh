#!/usr/bin/env bash
# tintora-check.exe in the person's language under Wine, beside the Linux
# checker on the same small bad pictures (tests/language/pictures): each
# run's standard output, standard error and status are the same bytes as
# the Linux checker's, but for Windows' CR before each line end.
# - LANG=de_DE.UTF-8 in the environment: German;
# - nothing about the language in the environment, Windows' display language
#   German: German. Wine takes its display language from its own Linux
#   locale for messages (LC_ALL, else LC_MESSAGES, else LANG), and hands the
#   variables on to the program too; a batch file takes them away again, so
#   the program sees a German Windows and no variable;
# - that German display language and LANG=C, or LANGUAGE=fr: the
#   environment comes first, as on Linux;
# - the C locale, and no language at all under an English display: English,
#   byte for byte.
# The painter's message the checker repeats (a file it cannot read) stays
# English in every one of them, and the painter itself links no gettext.
# The system's reason at the end of that message is the C library's own
# words (glibc's in the session's language, Windows' C runtime's in
# English): it is left out of the comparison.
#   checker_windows_language_test.sh WINDOWS_DIR LINUX_BUILD_DIR SOURCE_DIR
# WINEPREFIX must name a Wine prefix made for the test (scripts/test-windows).
set -uo pipefail
windows=$(cd "$1" && pwd)
linux_checker=$(cd "$2" && pwd)/tintora-check
pictures=$(cd "$3" && pwd)/tests/language/pictures
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Windows' name for a Linux path, once: a name that came back empty would
# turn the batch file's command line into one cmd reads differently.
Windows_name() {
    local name
    name=$(winepath -w "$1" </dev/null 2>"$work/winepath.err")
    [ -n "$name" ] || { echo "winepath found no Windows name for $1: $(cat "$work/winepath.err")" >&2; exit 2; }
    printf '%s' "$name"
}
windows_checker=$(Windows_name "$windows/tintora-check.exe") || exit 1
windows_pictures=$(Windows_name "$pictures") || exit 1
run_cmd=$(Windows_name "$work/run.cmd") || exit 1

Fail() {
    printf 'FAIL: %s\n' "$*"
    failures=$((failures + 1))
}

# Every case of the checker, run by the command given: its standard output
# into OUT, its standard error into ERR, each case marked in both, the
# pictures' folder written FOLDER, Windows' CR before a line end left out.
Runs() {
    local out=$1 err=$2
    shift 2
    (
        cd "$pictures" || exit 1
        Run_case() {
            local name=$1
            shift
            echo "== $name" >&3
            echo "== $name" >&4
            "$@" </dev/null >&3 2>&4
            echo "status $?" >&3
        }
        for f in *.txt; do Run_case "$f" "$@" "$f"; done
        Run_case usage "$@"
        Run_case over "$@" --preview box.txt box.txt
        Run_case empty "$@" --regions "" box.txt
        Run_case missing "$@" nothere.txt
    ) 3>"$work/out.raw" 4>"$work/err.raw"
    for stream in out err; do
        local into=$out
        [ "$stream" = err ] && into=$err
        sed -e 's/\r$//' -e "s|$pictures|FOLDER|g" -e "s|${windows_pictures//\\/\\\\}|FOLDER|g" \
            -e 's/^\(Tintora: cannot read the picture file .* in FOLDER\): .*/\1: REASON/' \
            "$work/$stream.raw" >"$into"
    done
}

Linux() {
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@"
}

# Wine with the Linux locale given (Wine's display language), the program
# with the variables a batch file sets or takes away for it (NAME= takes
# NAME away), the checker's words last.
Wine_with() {
    local linux_locale=$1 windows_sets=$2 set
    shift 2
    if [ "$windows_sets" = - ]; then
        # shellcheck disable=SC2086
        env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $linux_locale wine "$windows/tintora-check.exe" "$@"
        return
    fi
    {
        for set in $windows_sets; do printf '@set %s\r\n' "$set"; done
        printf '@"%s" %%*\r\n@exit /b %%errorlevel%%\r\n' "$windows_checker"
    } >"$work/run.cmd"
    # shellcheck disable=SC2086
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $linux_locale wine cmd /c "$run_cmd" "$@"
}

# SETTING for Linux <TAB> Wine's Linux locale <TAB> what a batch file sets
# ("-": no batch file) <TAB> words of the language the checkers must speak
# <TAB> what it is. Every field is filled, as read
# takes a run of tabs for one.
while IFS=$'\t' read -r linux_setting wine_locale windows_sets words what; do
    [ -n "$what" ] || { Fail "a row of the table lacks a field: $linux_setting"; continue; }
    # shellcheck disable=SC2086
    Runs "$work/linux.out" "$work/linux.err" Linux $linux_setting "$linux_checker"
    # shellcheck disable=SC2086
    Runs "$work/wine.out" "$work/wine.err" Wine_with "$wine_locale" "$windows_sets"
    for stream in out err; do
        if ! cmp -s "$work/linux.$stream" "$work/wine.$stream"; then
            Fail "$what: tintora-check.exe's standard $stream differs from the Linux checker's (- Linux, + Windows):"
            diff -u "$work/linux.$stream" "$work/wine.$stream" | head -20
        fi
    done
    grep -q "$words" "$work/linux.out" ||
        Fail "$what: the Linux checker does not say '$words', so the comparison shows nothing"
    grep -q '^Tintora: cannot read the picture file "nothere.txt" in FOLDER' "$work/wine.err" ||
        Fail "$what: the painter's own message is not the English one: $(grep -A1 '== missing' "$work/wine.err")"
done <<'EOF_TABLE'
LANG=de_DE.UTF-8	LANG=de_DE.UTF-8	-	Umrisskästchen	LANG=de_DE.UTF-8
LC_MESSAGES=de_DE.UTF-8	LC_MESSAGES=de_DE.UTF-8	LC_MESSAGES=	Umrisskästchen	no variable, Windows' display language German
LANG=C	LC_MESSAGES=de_DE.UTF-8	LC_MESSAGES= LANG=C	outline squares	LANG=C over a German display language
LANG=de_DE.UTF-8 LANGUAGE=fr	LANG=de_DE.UTF-8	LANGUAGE=fr	cases de contour	LANGUAGE=fr over German
LANG=C	LANG=C	-	outline squares	LANG=C
LANG=C	LC_ALL=C.UTF-8	LC_ALL=	outline squares	no variable, Windows' display language English
EOF_TABLE
[ "$failures" -eq 0 ] &&
    echo "ok: tintora-check.exe says what the Linux checker says, in German, French and English, from the variables and from Windows' display language"

# The painter as built, before stripping: none of libintl is linked in. The
# checker shows that the look finds it.
Intl_symbols() {
    x86_64-w64-mingw32-nm "$1" 2>/dev/null | grep -c ' T libintl_'
}
[ "$(Intl_symbols "$windows/tintora/tintora-check.exe")" -gt 0 ] ||
    Fail "the look finds no libintl in tintora-check.exe"
[ "$(Intl_symbols "$windows/tintora/tintora.exe")" -eq 0 ] ||
    Fail "the painter tintora.exe links libintl"
[ "$failures" -eq 0 ] && echo "ok: the painter links no gettext"
exit $((failures > 0))
