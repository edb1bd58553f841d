#!/usr/bin/env bash
# The menu through the real pointer path: start, a mode, the ad that holds the loading screen, the house.
source "$(dirname "$0")/lib.bash"

cat >"$work/menu.txt" <<'SCRIPT'
until Menu 2
wait 1
click StartButton
wait 1
click HardcoreButton
until FirstTalking 15
quit
SCRIPT
"$tarvix" --headless --script "$work/menu.txt" --data-dir "$work/data" --trace "$work/t.jsonl" 2>"$work/err" ||
    fail "menu script exited $? ($(tail -n 1 "$work/err"))"
expect_line "$work/t.jsonl" '"ev":"menu","value":"ChooseMode"'
expect_line "$work/t.jsonl" '"name":"Меню/Старт игры","params":\{"Режим":2,'
expect_line "$work/t.jsonl" '"ev":"ad","phase":"show"'
expect_line "$work/t.jsonl" '"ev":"ad","phase":"complete"'
expect_line "$work/t.jsonl" '"ev":"scene","index":1'
expect_line "$work/data/prefs.json" '"pref_difficulty": *2'
# The ad stops game time: the house loads only after it completed.
ad_done=$(grep -n '"phase":"complete"' "$work/t.jsonl" | head -n 1 | cut -d: -f1)
house=$(grep -n '"ev":"scene","index":1' "$work/t.jsonl" | head -n 1 | cut -d: -f1)
[ -n "$ad_done" ] && [ -n "$house" ] && [ "$house" -gt "$ad_done" ] || fail "the house loaded before the ad ended"

# A hidden button cannot be pressed: the mode buttons are not shown on the main screen.
printf 'until Menu 2\nwait 1\nclick HardcoreButton\n' >"$work/hidden.txt"
"$tarvix" --headless --script "$work/hidden.txt" --data-dir "$work/data2" 2>"$work/err2"
[ $? -eq 3 ] || fail "clicking a hidden button must fail the script"
expect_line "$work/err2" "hidden\.txt:3:"

# Ads told to fail: the loading screen still loads the house after its fade.
TARVIX_ADS_FAIL=load "$tarvix" --headless --script "$work/menu.txt" --data-dir "$work/data3" --trace "$work/f.jsonl" \
    2>/dev/null || fail "menu with failing ads exited $?"
expect_line "$work/f.jsonl" '"name":"Реклама/Ошибка загрузки"'
expect_line "$work/f.jsonl" '"ev":"scene","index":1'
finish
