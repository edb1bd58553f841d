#!/usr/bin/env bash
# Normal mode with a death on the first day: once the kitchen door has woken the monster, the bot walks into
# it; the kill takes a life, the next day begins with the "DAY 2" label and its thoughts, and the bot carries
# on with the house as it left it. (The whole game to the credits with this death is a long test.)
source "$(dirname "$0")/lib.bash"

TARVIX_BOT=die=1 "$tarvix" --autoplay --headless --mode 1 --seed 3 --seconds 150 --data-dir "$work/data" \
    --trace "$work/t.jsonl" 2>"$work/err" || fail "the autoplay run exited $? ($(tail -n 1 "$work/err"))"
t="$work/t.jsonl"
line_of() { grep -n -- "$1" "$t" | head -n 1 | cut -d: -f1; }
killed=$(line_of '"ev":"state","value":"Killed"')
[ -n "$killed" ] || { fail "the bot was never killed"; finish; }
expect_line "$t" '"ev":"lives","value":3'
expect_line "$t" '"name":"Игра/Игрок умер"'
# The kill comes after the monster was woken, costs one life and is followed by the second day.
[ "$(line_of '"ev":"milestone","name":"KitchenDoor"')" -lt "$killed" ] || fail "killed before the kitchen door was opened"
sed -n "$((killed - 3)),${killed}p" "$t" | grep -q '"ev":"lives","value":2' || fail "the kill did not leave 2 lives"
after="$work/after.jsonl"
tail -n +"$killed" "$t" >"$after"
expect_line "$after" '"ev":"state","value":"OpenEyes"'
expect_line "$after" '"text":"BOT: woke up to DAY 2"'
expect_line "$after" '"ev":"subtitle","text":"I have to get out of here"'
# The house as it was: the chain goes on where it stopped (no milestone of the first day comes again first).
next=$(grep -o '"ev":"milestone","name":"[A-Za-z]*"' "$after" | head -n 1)
[ -n "$next" ] || fail "no milestone after the death"
case "$next" in *KitchenKey* | *KitchenDoor*) fail "after the death the chain started over: $next" ;; esac
expect_no_line "$after" '"ev":"scene"'
tail -n 1 "$t" | grep -q '"lives":2' || fail "the end event does not have 2 lives"
finish
