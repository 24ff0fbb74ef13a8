#!/usr/bin/env bash
# Checks the manual pages: lint, render, coverage of the public calls.
#   check_pages.sh lint MANDIR          mandoc -Tlint finds nothing at warning level
#   check_pages.sh render MANDIR        man -l renders each page with no groff warning
#   check_pages.sh calls MANDIR HEADER...  every call the headers declare has a synopsis
#   check_pages.sh links TREE HEADER...    in the installed tree (manN/ folders) every
#                                          call resolves with man -w to the page whose
#                                          synopsis declares it, and whatis finds it
#                                          after mandb
# Exit status 77 (skipped) when the tool a check needs is not installed.
set -uo pipefail
step=$1 mandir=$2; shift 2
declared_calls() {
    # Function declarations: a return type, the name, "(" at the start of a line.
    cat "$@" | grep -E '^[A-Za-z_][A-Za-z0-9_ ]*[ *]+[a-z_][a-z0-9_]*\(' |
        grep -v '^typedef' | sed -E 's/^[^(]*[ *]([a-z_][a-z0-9_]*)\(.*/\1/' | sort -u
}
if [ "$step" = links ]; then
    command -v man >/dev/null && command -v mandb >/dev/null ||
        { echo "man and mandb not installed (Debian package man-db)"; exit 77; }
    status=0
    names=$(declared_calls "$@")
    [ "$(wc -l <<<"$names")" -gt 100 ] || { echo "FAIL: too few calls found in the headers"; exit 1; }
    for name in $names; do
        page=$(man -M "$mandir" -w "$name" 2>/dev/null | head -1)
        if [ -z "$page" ]; then echo "FAIL: man -w $name finds nothing"; status=1; continue; fi
        case $page in *.gz) text=$(gzip -dc "$page") ;; *) text=$(cat "$page") ;; esac
        grep -q -- "[ *]$name(" <<<"$(sed -n '/^\.SH SYNOPSIS/,/^\.SH [^S]/p' <<<"$text")" ||
            { echo "FAIL: man -w $name gives $page, whose synopsis does not declare it"; status=1; }
    done
    # apropos and whatis read the index mandb makes: in a copy of the tree.
    copy=$(mktemp -d "${TMPDIR:-/tmp}/winlib-man-tree.XXXXXX")
    trap 'rm -rf "$copy"' EXIT
    cp -r "$mandir"/. "$copy"
    mandb -q -c "$copy" >/dev/null 2>&1 || { echo "FAIL: mandb cannot index the tree"; status=1; }
    found=$(MANPATH="$copy" whatis $names 2>/dev/null | sed 's/ (.*//' | sort -u)
    for name in $names; do
        grep -qx -- "$name" <<<"$found" || { echo "FAIL: whatis does not find $name"; status=1; }
    done
    MANPATH="$copy" apropos wn_popup | grep -q '^wn_popup (3)' || { echo "FAIL: apropos wn_popup"; status=1; }
    [ $status = 0 ] && echo "ok: links, $(wc -l <<<"$names") calls"
    exit $status
fi
pages=("$mandir"/*.[1-8])
[ -e "${pages[0]}" ] || { echo "FAIL: no manual pages in $mandir"; exit 1; }
status=0

case $step in
lint)
    command -v mandoc >/dev/null || { echo "mandoc not installed (Debian package mandoc)"; exit 77; }
    for page in "${pages[@]}"; do
        if ! out=$(mandoc -Tlint -Wwarning "$page" 2>&1) || [ -n "$out" ]; then
            echo "FAIL: $page: $out"; status=1
        fi
    done
    ;;
render)
    command -v man >/dev/null || { echo "man not installed (Debian package man-db)"; exit 77; }
    for page in "${pages[@]}"; do
        name=$(basename "$page"); name=${name%.*}
        errfile=$(mktemp "${TMPDIR:-/tmp}/winlib-man.XXXXXX")
        text=$(MANROFFOPT=-ww MANWIDTH=80 MANPAGER=cat man -l "$page" 2>"$errfile")
        rc=$?
        err=$(cat "$errfile"); rm -f "$errfile"
        if [ $rc != 0 ] || [ -n "$err" ]; then echo "FAIL: man -l $page: $err"; status=1; continue; fi
        for want in NAME DESCRIPTION "SEE ALSO"; do
            grep -q "^$want" <<<"$text" || { echo "FAIL: $page renders without $want"; status=1; }
        done
        grep -qi "^ *$name" <<<"$(sed -n '/^NAME/,/^[A-Z]/p' <<<"$text")" ||
            { echo "FAIL: $page's NAME does not name $name"; status=1; }
    done
    ;;
calls)
    names=$(declared_calls "$@")
    [ "$(wc -l <<<"$names")" -gt 100 ] || { echo "FAIL: too few calls found in the headers"; exit 1; }
    for name in $names; do
        # In a SYNOPSIS line the name is followed by its argument list.
        grep -q -- "[ *]$name(" "${pages[@]}" || { echo "FAIL: $name has no synopsis"; status=1; }
    done
    ;;
*) echo "unknown step $step"; exit 2 ;;
esac
[ $status = 0 ] && echo "ok: $step, ${#pages[@]} pages"
exit $status
