#!/usr/bin/env bash
# The first pick-up of the house: after waking, the player walks up to the kitchen key on its table in the
# boiler cellar, looks at it and presses E. The trace shows the pick-up's steps in order.
source "$(dirname "$0")/lib.bash"

cat >"$work/key.script" <<'SCRIPT'
until Main 120
teleport 2.6 1.0 -5.6 180
key down W
wait 0.6
key up W
face KitchenKey
wait 0.3
key press E
wait 0.5
quit
SCRIPT
"$tarvix" --headless --scene 1 --script "$work/key.script" --data-dir "$work/data" --trace "$work/t.jsonl" \
    2>"$work/err" || fail "the run exited $? ($(tail -n 1 "$work/err"))"
grep -vE '"ev":"(log|state|lives|scene)"|heart_beat|monster_breath' "$work/t.jsonl" >"$work/steps.jsonl"
expect_line "$work/steps.jsonl" '"ev":"sound","path":"sounds/item_was_taken"'
expect_line "$work/steps.jsonl" '"ev":"inventory","items":\["Kitchen key"\]'
expect_line "$work/steps.jsonl" '"ev":"milestone","name":"KitchenKey"'
expect_line "$work/steps.jsonl" '"ev":"analytics","name":"Этап/Взят предмет Kitchen key"'
expect_line "$work/steps.jsonl" '"ev":"subtitle","text":"It will be useful"'
order="$(grep -oE '"ev":"(sound|inventory|milestone|analytics)"' "$work/steps.jsonl" | tr '\n' ' ')"
[ "$order" = '"ev":"sound" "ev":"inventory" "ev":"milestone" "ev":"analytics" ' ] ||
    fail "the pick-up's steps came in the order: $order"
tail -n 1 "$work/t.jsonl" | grep -q '"items":\["Kitchen key"\]' || fail "the end event does not carry the key"
finish
