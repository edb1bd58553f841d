#!/usr/bin/env bash
# Reliability runs of the autoplay bot; they take a while and are not part of the test command.
#   1. games: N headless games with different seeds (training, normal and hardcore in turn). Each must end
#      honestly at the menu, after the credits or after a lost game, with exit code 0, and never go more than
#      STUCK minutes of game time without reaching a milestone. A failing game is named by its seed.
#   2. sanitizers: one whole game (normal mode, a death on the first day) under the address and
#      undefined-behaviour sanitizers: exit code 0 and no report.
#   3. kill: the preferences file survives `kill -9` at moments spread over a game.
# Usage: tools/reliability.sh [--games N] [--jobs J] [--stuck MINUTES] [--only games|sanitizers|kill]
# TARVIX_BUILD_DIR is the build to play (default build), TARVIX_ASAN_DIR the sanitizer build (default
# build-asan); both are configured and built when they are missing.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVIX_BUILD_DIR:-$root/build}"
asan="${TARVIX_ASAN_DIR:-$root/build-asan}"
games=100
jobs="$(nproc)"
stuck=6
only=""
while [ $# -gt 0 ]; do
    case "$1" in
    --games) games="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --stuck) stuck="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    *) echo "usage: $0 [--games N] [--jobs J] [--stuck MINUTES] [--only games|sanitizers|kill]" >&2; exit 2 ;;
    esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

ensure_build() { # DIR SANITIZE BUILD_TYPE
    if [ ! -x "$1/tarvix" ]; then
        cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE="$3" -DTARVIX_SANITIZE="$2" >"$work/configure.log" 2>&1 ||
            { cat "$work/configure.log"; exit 1; }
    fi
    cmake --build "$1" -j "$jobs" --target tarvix >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log"; exit 1; }
}

# The verdict on one game's trace: "finished", "lost" or "FAIL <why>".
judge() { # TRACE EXIT_CODE STUCK_MINUTES
    python3 - "$1" "$2" "$3" <<'PY'
import json, sys
path, code, stuck = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]) * 60.0
events = []
with open(path, encoding="utf-8") as f:
    for line in f:
        try:
            events.append(json.loads(line))
        except ValueError:
            print("FAIL the trace has a broken line"); sys.exit()
if not events or events[-1].get("ev") != "end":
    print("FAIL the trace does not end with the end event"); sys.exit()
if code != 0:
    gave_up = [e["text"] for e in events if e.get("ev") == "log" and e.get("text", "").startswith("BOT: gave up")]
    print("FAIL exit code %d%s" % (code, (": " + gave_up[-1]) if gave_up else "")); sys.exit()
# Progress: from the start of free play to the end, milestones never further apart than the limit.
marks = [e["t"] for e in events if e.get("ev") == "milestone"]
play = [e["t"] for e in events if e.get("ev") == "state" and e.get("value") == "Main"]
stops = ([play[0]] if play else []) + marks + [events[-1]["t"]]
longest = max((b - a for a, b in zip(stops, stops[1:])), default=0.0)
if longest > stuck:
    print("FAIL %.0f s of game time without a milestone" % longest); sys.exit()
states = [e.get("value") for e in events if e.get("ev") == "state"]
scenes = [e.get("index") for e in events if e.get("ev") == "scene"]
lost = any(e.get("ev") == "lives" and e.get("value") == 0 for e in events)
if "Exit" in states and scenes and scenes[-1] == 0:
    names = {e["name"] for e in events if e.get("ev") == "milestone"}
    print("finished" if len(names) == 25 else "FAIL finished with %d milestones" % len(names))
elif lost and scenes and scenes[-1] == 0:
    print("lost")
else:
    print("FAIL ended in state %s" % (states[-1] if states else "none"))
PY
}

run_games() {
    ensure_build "$build" OFF RelWithDebInfo
    echo "games: $games headless autoplay games, $jobs at a time"
    export build work stuck
    export -f judge
    seq 1 "$games" | xargs -P "$jobs" -I{} bash -c '
        seed={}; mode=$((seed % 3)); dir="$work/game-$seed"
        start=$(date +%s.%N)
        timeout 900 "$build/tarvix" --autoplay --headless --mode $mode --seed $seed --data-dir "$dir" \
            --trace "$dir.jsonl" >/dev/null 2>"$dir.err"
        code=$?
        wall=$(awk "BEGIN { print $(date +%s.%N) - $start }")
        verdict=$(judge "$dir.jsonl" $code "$stuck" 2>&1)
        gametime=$(tail -n 1 "$dir.jsonl" | sed -n "s/^{\"t\":\([0-9.]*\),.*/\1/p")
        printf "seed %3d mode %d %-9s %6.0f s game %5.1f s wall\n" $seed $mode "$verdict" "${gametime:-0}" $wall
        rm -rf "$dir"
    ' >"$work/games.txt"
    sort -n -k2 "$work/games.txt"
    local failed finished lost
    failed=$(grep -c "FAIL" "$work/games.txt")
    finished=$(grep -c " finished " "$work/games.txt")
    lost=$(grep -c " lost " "$work/games.txt")
    echo "games: $finished finished, $lost lost, $failed failed"
    [ "$failed" -eq 0 ] || status=1
}

run_sanitizers() {
    ensure_build "$asan" ON Debug
    echo "sanitizers: a whole normal game with a death, under ASan and UBSan"
    local start code
    start=$(date +%s)
    TARVIX_BOT=die=1 ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$asan/tarvix" --autoplay --headless --mode 1 --seed 1 --data-dir "$work/asan" --trace "$work/asan.jsonl" \
        >/dev/null 2>"$work/asan.err"
    code=$?
    local verdict
    verdict=$(judge "$work/asan.jsonl" $code "$stuck")
    if [ $code -ne 0 ] || grep -Eq "runtime error|AddressSanitizer|LeakSanitizer" "$work/asan.err"; then
        echo "sanitizers: FAIL (exit $code)"
        grep -E -A 20 "runtime error|AddressSanitizer|LeakSanitizer" "$work/asan.err" | head -n 60
        status=1
    else
        echo "sanitizers: clean, the game $verdict in $(($(date +%s) - start)) s"
    fi
}

run_kill() {
    ensure_build "$build" OFF RelWithDebInfo
    echo "kill: kill -9 during play, then the preferences are read back"
    local delay ok=0 bad=0 start length
    # The moments are spread over the game's own length on this machine, timed by one whole game first.
    start=$(date +%s.%N)
    "$build/tarvix" --autoplay --headless --mode 1 --seed 3 --data-dir "$work/kill-timing" >/dev/null 2>&1
    length=$(awk "BEGIN { print $(date +%s.%N) - $start }")
    echo "kill: the game takes ${length} s here; killed at ten moments over its first three quarters"
    for delay in $(awk -v l="$length" 'BEGIN { for (i = 0; i < 10; ++i) printf "%.2f ", 0.3 + (l - 0.3) * i / 12 }'); do
        local dir="$work/kill-$delay"
        "$build/tarvix" --autoplay --headless --mode 1 --seed 3 --data-dir "$dir" >/dev/null 2>&1 &
        local pid=$!
        sleep "$delay"
        kill -9 "$pid" 2>/dev/null || echo "kill: the game had already ended after ${delay} s"
        wait "$pid" 2>/dev/null
        # The file is whole JSON with the stored difficulty (and, a second into the game, the intro flag
        # written during play), nothing was put aside as bad, and the next start reads it without a warning.
        local played=0
        awk -v d="$delay" 'BEGIN { exit !(d >= 1.0) }' && played=1
        if python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d.get("pref_difficulty")==1 and (sys.argv[2]=="0" or d.get("pref_intro_was_shown")==1) else 1)' \
            "$dir/prefs.json" "$played" 2>/dev/null && [ ! -e "$dir/prefs.json.bad" ] &&
            ! "$build/tarvix" --headless --frames 2 --data-dir "$dir" 2>&1 | grep -qi "prefs"; then
            ok=$((ok + 1))
        else
            bad=$((bad + 1))
            echo "kill: FAIL after ${delay} s: $(head -c 300 "$dir/prefs.json" 2>/dev/null || echo 'no prefs.json')"
        fi
    done
    echo "kill: $ok of $((ok + bad)) preference files intact"
    [ "$bad" -eq 0 ] || status=1
}

case "$only" in
"") run_games; run_sanitizers; run_kill ;;
games) run_games ;;
sanitizers) run_sanitizers ;;
kill) run_kill ;;
*) echo "unknown part $only" >&2; exit 2 ;;
esac
exit $status
