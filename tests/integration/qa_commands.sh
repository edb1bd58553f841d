#!/usr/bin/env bash
# The QA commands: teleport, give, use and goto act where the script says (a name with blanks finds the item
# lying in the house, not its hidden close-up model), and an unknown name stops the script at its line with
# an error that says what was looked for and what was meant.
source "$(dirname "$0")/lib.bash"

cat >"$work/qa.txt" <<'SCRIPT'
until Main 60
give Stick
face RedButton
use Stick RedButton
wait 2
goto "Kitchen key"
wait 0.3
key press E
wait 0.5
teleport 12.5 1.0 -0.8 90
wait 0.1
quit
SCRIPT
"$tarvix" --headless --scene 1 --mode 0 --script "$work/qa.txt" --data-dir "$work/data" --trace "$work/t.jsonl" \
    2>"$work/err" || fail "the QA script exited $? ($(tail -n 1 "$work/err"))"
expect_line "$work/t.jsonl" '"ev":"inventory","items":\["Stick"\]'
expect_line "$work/t.jsonl" '"name":"Этап/Открыта тюрьма"'
# goto stood the player in front of the key on its table, where E took it.
expect_line "$work/t.jsonl" '"ev":"inventory","items":\["Kitchen key"\]'
tail -n 1 "$work/t.jsonl" | grep -Eq '"player":\[12\.5,1\.0[0-9]*,-0\.8\]' ||
    fail "teleport did not put the player at (12.5, 1, -0.8): $(tail -n 1 "$work/t.jsonl" | grep -o '"player":[^]]*]')"

# Unknown names: exit 3, the script's line, the kind of name and the closest known names (asked while the
# intro of a first start runs: the house is there, no need to wait for free play).
check_error() { # SCRIPT_LINE EXPECTED_MESSAGE_REGEX
    printf 'until FirstTalking 10\n%s\n' "$1" >"$work/bad.txt"
    rm -rf "$work/fresh" && mkdir -p "$work/fresh" && cp -r "$work/data/cache" "$work/fresh/" # the bake of the first run
    "$tarvix" --headless --scene 1 --mode 0 --script "$work/bad.txt" --data-dir "$work/fresh" 2>"$work/bad.err"
    local code=$?
    [ "$code" -eq 3 ] || fail "'$1' exited $code, not 3"
    grep -Eq -- "bad\.txt:2: $2" "$work/bad.err" || fail "'$1' said: $(tail -n 1 "$work/bad.err")"
}
check_error 'goto RedButtn' 'goto: no object, component class or item is named "RedButtn" \(did you mean "RedButton"\?\)'
check_error 'face Nowhere' 'face: no object, component class or item is named "Nowhere"$'
check_error 'give Stik' 'give: no item named "Stik" \(did you mean "Stick"\?\)'
check_error 'give Sword' 'give: no item named "Sword" \(items: .*Kitchen key.*Exit key.*\)'
check_error 'use Stick RedButton' 'use: Stick is not carried'
finish
