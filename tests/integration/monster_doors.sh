#!/usr/bin/env bash
# The monster keeps to the doors it is allowed: a door the puzzles lock opens first for the player, at its
# milestone, and never earlier because the monster walked into it. A whole normal game by the bot; every
# door that makes a sound before the milestone that opens it fails the test.
source "$(dirname "$0")/lib.bash"

"$tarvix" --autoplay --headless --mode 1 --seed 5 --data-dir "$work/data" --trace "$work/t.jsonl" 2>"$work/err" ||
    fail "the autoplay run exited $? ($(tail -n 1 "$work/err"))"
python3 - "$TARVIX_SOURCE_DIR/content/house/layout.json" "$work/t.jsonl" >"$work/report" 2>&1 <<'PY' || fail "$(cat "$work/report")"
import json, math, sys
layout = json.load(open(sys.argv[1], encoding="utf-8"))
events = [json.loads(line) for line in open(sys.argv[2], encoding="utf-8")]
reached = {}
for e in events:
    if e["ev"] == "milestone":
        reached.setdefault(e["name"], e["t"])
names = events[-1]["milestones"]  # the end event lists the reached milestones in the chain's order
sounds = [e for e in events if e["ev"] == "sound" and "door" in e["path"].lower()]
checked, bad = 0, []
for door in layout["doors"]:
    opens = door.get("player", {})
    if not isinstance(opens, dict) or not isinstance(opens.get("opensAt"), int) or not door.get("soundPoint"):
        continue
    if door.get("monster", "always") == "always":
        continue
    index = opens["opensAt"]
    if index >= len(names):
        bad.append("%s: milestone %d never reached" % (door["name"], index))
        continue
    at = reached[names[index]]
    early = [s["t"] for s in sounds if math.dist(s["pos"], door["soundPoint"]) < 0.6 and s["t"] < at - 0.05]
    checked += 1
    if early:
        bad.append("%s sounded at %.1f s, before %s at %.1f s" % (door["name"], early[0], names[index], at))
if checked < 4:
    bad.append("only %d locked doors were checked" % checked)
print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
tail -n 1 "$work/t.jsonl" | grep -q '"state":"Menu"' || fail "the game did not end at the menu"
finish
