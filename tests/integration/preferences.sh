#!/usr/bin/env bash
# Preferences: --mode is stored, a corrupted file reads as defaults with one warning and is kept.
source "$(dirname "$0")/lib.bash"

"$tarvix" --headless --frames 2 --mode 2 --data-dir "$work/data" 2>/dev/null || fail "run with --mode exited $?"
expect_line "$work/data/prefs.json" '"pref_difficulty": *2'

printf '{"pref_difficulty": 2, "pref_gra' >"$work/data/prefs.json"
"$tarvix" --headless --frames 2 --data-dir "$work/data" --trace "$work/t.jsonl" 2>"$work/err" ||
    fail "run with a truncated prefs file exited $?"
[ -f "$work/data/prefs.json.bad" ] || fail "the bad file must be kept as prefs.json.bad"
expect_line "$work/data/prefs.json.bad" 'pref_gra'
[ "$(grep -c 'warning' "$work/err")" -eq 1 ] || fail "exactly one warning for a bad prefs file"

head -c 4096 /dev/urandom >"$work/data/prefs.json"
"$tarvix" --headless --frames 2 --data-dir "$work/data" 2>/dev/null || fail "run with a garbage prefs file exited $?"
finish
