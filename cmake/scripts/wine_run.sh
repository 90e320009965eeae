#!/usr/bin/env bash
# wine_run.sh WINE PROGRAM [ARGUMENTS...]: runs a test's Windows program under Wine. A loaded Wine now and then
# fails to start a program at all and prints nothing; such a start is tried again. A program that ran counts as
# it ended, whatever it printed.
set -u
wine=$1
shift
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for try in 1 2 3; do
    WINEDEBUG=-all "$wine" "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; then
        break
    fi
    echo "wine_run.sh: '$1' printed nothing and ended with status $status (try $try of 3)" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
