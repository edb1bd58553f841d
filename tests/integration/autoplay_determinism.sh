#!/usr/bin/env bash
# Determinism: the same seed and input give the same trace, byte for byte. Two autoplay runs of normal mode
# with the same seed (the monster awake, a death and the next day included) must match; a run with another
# seed must not, or the comparison would prove nothing.
source "$(dirname "$0")/lib.bash"

play() { # SEED NAME
    TARVIX_BOT=die=1 "$tarvix" --autoplay --headless --mode 1 --seed "$1" --seconds 120 --data-dir "$work/$2" \
        --trace "$work/$2.jsonl" 2>"$work/$2.err" || fail "run $2 exited $? ($(tail -n 1 "$work/$2.err"))"
}
play 11 first
play 11 second
play 12 other
cmp -s "$work/first.jsonl" "$work/second.jsonl" ||
    fail "two runs with seed 11 differ: $(diff "$work/first.jsonl" "$work/second.jsonl" | head -n 3)"
expect_line "$work/first.jsonl" '"ev":"state","value":"Killed"'
cmp -s "$work/first.jsonl" "$work/other.jsonl" && fail "seeds 11 and 12 gave the same trace"
finish
