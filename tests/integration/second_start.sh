#!/usr/bin/env bash
# A start of the house with the intro already shown: straight to waking on day 1, with day 1's thought,
# full lives and the monster still in its place until the first kitchen door opens.
source "$(dirname "$0")/lib.bash"
mkdir -p "$work/data"
printf '{"pref_intro_was_shown": 1, "pref_difficulty": 1}\n' >"$work/data/prefs.json"
"$tarvix" --headless --scene 1 --seconds 12 --data-dir "$work/data" --trace "$work/t.jsonl" 2>/dev/null ||
    fail "house run exited $?"
expect_line "$work/t.jsonl" '"ev":"subtitle","text":"Where I am\?\.\.\.\."'
expect_no_line "$work/t.jsonl" '"I.m still alive"'
lives=$(grep -n '"ev":"lives","value":3' "$work/t.jsonl" | head -n 1 | cut -d: -f1)
wake=$(grep -n '"ev":"state","value":"OpenEyes"' "$work/t.jsonl" | head -n 1 | cut -d: -f1)
[ -n "$lives" ] && [ -n "$wake" ] && [ "$lives" -lt "$wake" ] || fail "the player must have his lives before he wakes"
[ "$(grep -c '"ev":"state","value":"OpenEyes"' "$work/t.jsonl")" -eq 1 ] || fail "waking must be announced once"
finish
