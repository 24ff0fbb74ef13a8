#!/usr/bin/env bash
# Counts the calls the public headers declare with no contract comment right above
# them, and fails when they are more than MAX_PERCENT of all.
#   check_contracts.sh [--list] HEADER...
# MAX_PERCENT (default 10) and MIN_CALLS (default 100: fewer means the headers were
# not read right) can be set in the environment.
# A call is a line that starts a function declaration: a return type, the name, "(".
# Its comment is the nearest line above that is not blank and not a #if/#else/#endif,
# and it must be a comment line of its own that closes the comment ("*/"), or a "//"
# line; a section banner ("/* ---- Text output ---- */"), a comment after a
# declaration and a declaration's last line do not count.
# A call declared twice (under #if and #else) needs the comment once.
set -uo pipefail
list=0
if [ "${1:-}" = --list ]; then list=1; shift; fi
[ $# -gt 0 ] || { echo "usage: check_contracts.sh [--list] HEADER..."; exit 2; }
max=${MAX_PERCENT:-10} min=${MIN_CALLS:-100}
out=$(awk '
    FNR == 1 { prev = "" }
    /^[ \t]*$/ || /^#[ \t]*(if|ifdef|ifndef|else|elif|endif)/ { next }
    /^[A-Za-z_][A-Za-z0-9_ ]*[ *]+[a-z_][a-z0-9_]*\(/ && !/^typedef/ {
        name = $0
        sub(/\(.*/, "", name); sub(/.*[ *]/, "", name)
        banner = prev ~ /^\/\* *-+ .* -+ *\*\/$/
        # A comment line of its own: it opens or goes on with a comment, and closes it.
        commented = !banner && (prev ~ /^[ \t]*(\/\*|\*).*\*\/[ \t]*$/ || prev ~ /^[ \t]*\/\//)
        if (!(name in seen)) { seen[name] = FILENAME; order[++n] = name }
        if (commented) ok[name] = 1
    }
    { prev = $0 }
    END {
        for (i = 1; i <= n; i++) print (order[i] in ok ? "ok" : "missing"), order[i], seen[order[i]]
    }' "$@")
total=$(grep -c . <<<"$out")
missing=$(grep -c '^missing' <<<"$out")
[ "$total" -ge "$min" ] || { echo "FAIL: only $total calls found in the headers"; exit 1; }
[ $list = 1 ] && grep '^missing' <<<"$out" | awk '{ print $3 ": " $2 }'
echo "$missing of $total public calls have no contract comment above them"
if [ $((missing * 100)) -gt $((total * max)) ]; then
    echo "FAIL: more than $max% of the public calls have no contract comment"
    grep '^missing' <<<"$out" | awk '{ print "  " $3 ": " $2 }'
    exit 1
fi
exit 0
