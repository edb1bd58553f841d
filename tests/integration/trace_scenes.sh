#!/usr/bin/env bash
# The trace of a headless start: the menu's first states, the house bootstrap, the end event.
source "$(dirname "$0")/lib.bash"

"$tarvix" --headless --frames 60 --data-dir "$work/data" --trace - >"$work/menu.jsonl" 2>"$work/err" ||
    fail "menu run exited $?"
expect_line "$work/menu.jsonl" '^\{"t":0\.0,"rt":0\.0,"frame":0,"ev":"scene","index":0\}$'
expect_line "$work/menu.jsonl" '"ev":"state","value":"Menu"'
expect_line "$work/menu.jsonl" '"ev":"menu","value":"Main"'
tail -n 1 "$work/menu.jsonl" | grep -Eq '"ev":"end","state":"Menu".*"frames":60\}$' || fail "last line is not the end event"

"$tarvix" --headless --scene 1 --frames 5 --data-dir "$work/data" --trace "$work/house.jsonl" 2>"$work/err" ||
    fail "house run exited $?"
expect_line "$work/house.jsonl" '"ev":"scene","index":1'
expect_line "$work/house.jsonl" '"ev":"state","value":"FirstTalking"'
expect_no_line "$work/house.jsonl" '"value":"Menu"'

# --seconds counts game time.
"$tarvix" --headless --seconds 2 --data-dir "$work/data" --trace "$work/sec.jsonl" 2>/dev/null
tail -n 1 "$work/sec.jsonl" | grep -q '"frames":120}' || fail "--seconds 2 must stop after 120 frames"

# The same seed and inputs give the same bytes.
"$tarvix" --headless --scene 1 --frames 30 --seed 5 --data-dir "$work/d1" --trace "$work/a.jsonl" 2>/dev/null
"$tarvix" --headless --scene 1 --frames 30 --seed 5 --data-dir "$work/d2" --trace "$work/b.jsonl" 2>/dev/null
cmp -s "$work/a.jsonl" "$work/b.jsonl" || fail "two runs with one seed differ"
finish
