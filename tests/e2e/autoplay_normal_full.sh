#!/usr/bin/env bash
# The whole of normal mode with a death on the first day: the bot walks into the monster once the kitchen
# door has woken it, wakes up to "DAY 2" and still plays on to the credits, all 25 milestones reached. The same
# game played twice gives the same trace, byte for byte.
source "$(dirname "$0")/../integration/lib.bash"

play() { # NAME
    TARVIX_BOT=die=1 "$tarvix" --autoplay --headless --mode 1 --seed 5 --data-dir "$work/$1" --trace "$work/$1.jsonl" \
        2>"$work/$1.err" || fail "the autoplay run exited $? ($(tail -n 1 "$work/$1.err"))"
}
play first
t="$work/first.jsonl"
expect_line "$t" '"ev":"lives","value":2'
expect_line "$t" '"text":"BOT: woke up to DAY 2"'
expect_line "$t" '"ev":"subtitle","text":"I have to get out of here"'
expect_line "$t" '"ev":"state","value":"Exit"'
reached=$(grep -o '"ev":"milestone","name":"[A-Za-z]*"' "$t" | sort -u | wc -l)
[ "$reached" -eq 25 ] || fail "$reached distinct milestones, not 25"
killed=$(grep -n '"ev":"state","value":"Killed"' "$t" | head -n 1 | cut -d: -f1)
exit_line=$(grep -n '"ev":"state","value":"Exit"' "$t" | tail -n 1 | cut -d: -f1)
[ -n "$killed" ] && [ "$killed" -lt "$exit_line" ] || fail "the death did not come before the ending"
tail -n 1 "$t" | grep -q '"ev":"end","state":"Menu"' || fail "the run does not end at the menu"
play second
cmp -s "$t" "$work/second.jsonl" || fail "the same game twice differs: $(diff "$t" "$work/second.jsonl" | head -n 3)"
finish
