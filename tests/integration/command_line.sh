#!/usr/bin/env bash
# Flags: good ones run, bad ones are refused with one line naming the flag and exit code 2.
source "$(dirname "$0")/lib.bash"

"$tarvix" --bogus >"$work/out" 2>"$work/err"
[ $? -eq 2 ] || fail "--bogus must exit 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "--bogus must print exactly one line"
expect_line "$work/err" -- "--bogus"

"$tarvix" --headless --scene 9 >"$work/out" 2>"$work/err"
[ $? -eq 2 ] || fail "--scene 9 must exit 2"
expect_line "$work/err" -- "--scene"

"$tarvix" --help >"$work/out" 2>&1 || fail "--help must exit 0"
expect_line "$work/out" -- "--headless"
"$tarvix" --version >"$work/out" 2>&1 || fail "--version must exit 0"
expect_line "$work/out" "^tarvix [0-9]"
finish
