#!/usr/bin/env bash
# The built-in bot plays training mode from the menu to the credits through the real input: the menu's
# buttons, the intro, the tutorial clip closed by its button, every milestone of the chain, the valve's
# close-up, the crawl, the ritual and the ending; the run ends at the menu after the credits.
source "$(dirname "$0")/lib.bash"

"$tarvix" --autoplay --headless --mode 0 --data-dir "$work/data" --trace "$work/t.jsonl" 2>"$work/err" ||
    fail "the autoplay run exited $? ($(tail -n 1 "$work/err"))"
t="$work/t.jsonl"
expect_line "$t" '"ev":"menu","value":"ChooseMode"'
expect_line "$t" '"name":"Меню/Старт игры","params":\{"Режим":0,'
expect_line "$t" '"name":"Игра/Закрыто обучение"'
for state in OpenEyes BathroomValve SleepRoomCrawl Ritual Exit; do expect_line "$t" "\"ev\":\"state\",\"value\":\"$state\""; done
expect_no_line "$t" '"text":"BOT: gave up'
expect_no_line "$t" '"ev":"state","value":"Killed"'

# All 25 milestones of the chain.
reached=$(grep -o '"ev":"milestone","name":"[A-Za-z]*"' "$t" | sort -u | wc -l)
[ "$reached" -eq 25 ] || fail "$reached distinct milestones, not 25"

# The ritual's clock: the dagger's first strike into the doll is heard 9.68 s after the ritual began (the
# sequence runs on an in-out sine), within a frame.
python3 - "$t" <<'PY' || fail "the ritual's knife came at the wrong time"
import json, sys
events = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
start = next(e["t"] for e in events if e["ev"] == "state" and e["value"] == "Ritual")
knife = next(e["t"] for e in events if e["ev"] == "sound" and e["path"].endswith("knife_in_doll") and e["t"] >= start)
print("first knife %.3f s into the ritual" % (knife - start))
sys.exit(0 if abs(knife - start - 9.68) <= 1.0 / 60.0 + 1e-3 else 1)
PY

# The ending: the credits bring back the menu (scene 0 after the Exit state), and the end event follows.
exit_line=$(grep -n '"ev":"state","value":"Exit"' "$t" | tail -n 1 | cut -d: -f1)
menu_line=$(grep -n '"ev":"scene","index":0' "$t" | tail -n 1 | cut -d: -f1)
[ -n "$exit_line" ] && [ -n "$menu_line" ] && [ "$menu_line" -gt "$exit_line" ] ||
    fail "the menu did not come back after the ending"
tail -n 1 "$t" | grep -q '"ev":"end","state":"Menu"' || fail "the run does not end at the menu: $(tail -n 1 "$t" | cut -c1-120)"
exit_t=$(sed -n "${exit_line}p" "$t" | sed 's/^{"t":\([0-9.]*\),.*/\1/')
menu_t=$(sed -n "${menu_line}p" "$t" | sed 's/^{"t":\([0-9.]*\),.*/\1/')
awk -v a="$exit_t" -v b="$menu_t" 'BEGIN { exit !(b - a > 40) }' || fail "the credits took $exit_t..$menu_t s: not watched to the end"
finish
