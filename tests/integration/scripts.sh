#!/usr/bin/env bash
# Scripts: commands run on unscaled time, bad lines are refused naming the line, failures exit 3.
source "$(dirname "$0")/lib.bash"

cat >"$work/good.txt" <<'SCRIPT'
# wait for the menu, stop time, and quit on unscaled time
until Menu 2
timescale 0
wait 0.5
key press Escape
mouse move 3 -2
pointer down 10 10
pointer up 10 10 1
quit
SCRIPT
"$tarvix" --headless --script "$work/good.txt" --data-dir "$work/data" --trace "$work/good.jsonl" 2>"$work/err" ||
    fail "good script exited $?"
# Time stood still while rt went on: the end comes at rt >= 0.5 with t frozen.
tail -n 1 "$work/good.jsonl" | grep -Eq '^\{"t":0\.0167,"rt":0\.5[0-9]*,' || fail "timescale 0 must freeze t, not rt"

printf 'wait 1\nwiat 2\n' >"$work/bad.txt"
"$tarvix" --headless --script "$work/bad.txt" --data-dir "$work/data" 2>"$work/err"
[ $? -eq 2 ] || fail "an unparsable script must exit 2"
expect_line "$work/err" "bad\.txt:2:"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "an unparsable script must print one line"

printf 'wait 0.1\nuntil Main 0.5\n' >"$work/timeout.txt"
"$tarvix" --headless --script "$work/timeout.txt" --data-dir "$work/data" --trace "$work/t.jsonl" 2>"$work/err"
[ $? -eq 3 ] || fail "an until that times out must exit 3"
expect_line "$work/err" "timeout\.txt:2:"
tail -n 1 "$work/t.jsonl" | grep -q '"ev":"end"' || fail "a failed script still ends the trace"

"$tarvix" --headless --script "$work/missing.txt" --data-dir "$work/data" 2>"$work/err"
[ $? -eq 2 ] || fail "a missing script must exit 2"
finish
