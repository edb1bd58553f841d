#!/usr/bin/env bash
# Hardcore: one life. The bot walks into the monster once; the death ends the game on the game-over screen
# (no next day), the bot presses its retry button, and a fresh house starts with the hint milestones of the
# run kept: the first hint the bot asks for points past the milestones of the lost game.
source "$(dirname "$0")/lib.bash"

TARVIX_BOT=die=1,retries=1 "$tarvix" --autoplay --headless --mode 2 --seconds 140 --data-dir "$work/data" \
    --trace "$work/t.jsonl" 2>"$work/err" || fail "the autoplay run exited $? ($(tail -n 1 "$work/err"))"
t="$work/t.jsonl"
line_of() { grep -n -- "$1" "$t" | head -n 1 | cut -d: -f1; }
expect_line "$t" '"ev":"lives","value":1'
killed=$(line_of '"ev":"state","value":"Killed"')
retry=$(grep -n '"ev":"scene","index":1' "$t" | sed -n 2p | cut -d: -f1)
[ -n "$killed" ] && [ -n "$retry" ] || { fail "no death followed by a second house"; finish; }
# The game-over screen: lives 0, the state stays Killed until the retry loads the house again.
sed -n "1,${killed}p" "$t" | tail -n 4 | grep -q '"ev":"lives","value":0' || fail "the kill did not leave 0 lives"
between=$(sed -n "$((killed + 1)),$((retry - 1))p" "$t")
grep -q '"ev":"state"' <<<"$between" && fail "the state changed on the game-over screen: $(grep '"ev":"state"' <<<"$between" | head -n 1)"
grep -q '"text":"BOT: game over, trying again"' <<<"$between" || fail "the retry was not pressed on the game-over screen"
# A fresh house: full life, empty hands, the first hint past the lost game's milestones.
fresh="$work/fresh.jsonl"
tail -n +"$retry" "$t" >"$fresh"
expect_line "$fresh" '"ev":"lives","value":1'
expect_line "$fresh" '"ev":"state","value":"OpenEyes"'
first_hint=$(grep -o '"name":"Игра/Подсказка","params":{"hint":"[A-Za-z]*"' "$fresh" | head -n 1 | sed 's/.*"hint":"//; s/"$//')
[ -n "$first_hint" ] || fail "no hint was asked for in the new house"
case "$first_hint" in KitchenKey | KitchenDoor | "") fail "the hint after the retry points at $first_hint: the milestones were forgotten" ;; esac
finish
