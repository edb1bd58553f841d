#!/usr/bin/env bash
# Pictures of the puzzle chain's big moments, to look at after changing the house or the puzzles: the bot plays
# training mode once to time them, then each picture is the frame of a replay (the same seed gives the same
# game) at that moment: the laser scan, the bath valve's close-up, the fire in the fireplace and after it went
# out, the figure burning in the ritual, the front doors opening and the credits.
# Usage: tools/shots/chain_shots.sh [OUT_DIR] (default shots/); TARVIX_BUILD_DIR is the build (default build).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tarvix="${TARVIX_BUILD_DIR:-$root/build}/tarvix"
out="${1:-shots}"
[ -x "$tarvix" ] || { echo "chain_shots: $tarvix is missing: build first (tools/build.sh)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tarvix" --autoplay --headless --mode 0 --data-dir "$work/timing" --trace "$work/t.jsonl" 2>/dev/null ||
    { echo "chain_shots: the timing game failed" >&2; exit 1; }
# name and game time of each picture, from the trace's events
python3 - "$work/t.jsonl" >"$work/moments" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
def at(pred):
    return next(e["t"] for e in events if pred(e))
state = lambda name: (lambda e: e["ev"] == "state" and e["value"] == name)
sound = lambda path: (lambda e: e["ev"] == "sound" and e["path"].endswith(path))
fire_out = at(lambda e: e["ev"] == "analytics" and e["name"] == "Этап/Выключен огонь в камине")
exit_t = at(state("Exit"))
moments = [
    ("laser_scan", at(sound("sounds/laser")) + 0.6),
    ("bath_close_up", at(state("BathroomValve")) + 1.5),
    ("fireplace_burning", at(lambda e: e["ev"] == "milestone" and e["name"] == "LibraryGasWardrobe") - 1.0),
    ("fireplace_out", fire_out + 2.0),
    ("ritual_figure_burning", at(state("Ritual")) + 16.0),
    ("exit_doors_open", at(lambda e: e["t"] > exit_t and e["ev"] == "sound" and "door_opened" in e["path"]) + 1.0),
    ("credits", exit_t + 25.0),
]
for name, t in moments:
    print(name, "%.3f" % t)
PY
while read -r name t; do
    "$tarvix" --autoplay --headless --mode 0 --data-dir "$work/$name" --screenshot "$out/$name.png" --at "$t" \
        >/dev/null 2>&1 || { echo "chain_shots: no picture of $name" >&2; exit 1; }
    echo "$out/$name.png ($t s)"
done <"$work/moments"
