#!/usr/bin/env bash
# The puzzle chain played by a QA script in training mode: goto/face/teleport only move and aim; every action
# is the player's own input (E on what he looks at, the inventory drag, the valve's buttons). The trace must
# show each milestone reached, in chain order, with its events.
source "$(dirname "$0")/lib.bash"
TARVIX_ADS_FAIL=init "$tarvix" --headless --scene 1 --mode 0 --script "$(dirname "$0")/chain.txt" \
    --data-dir "$work/data" --trace "$work/t.jsonl" 2>"$work/err" || fail "chain script exited $? ($(tail -n 1 "$work/err"))"
got=$(grep '"ev":"milestone"' "$work/t.jsonl" | sed 's/.*"name":"\([A-Za-z]*\)".*/\1/' | tr '\n' ' ')
want="KitchenKey KitchenDoor Brains BrainsWights SofaRoomWardrobe BathroomPinHint BathroomValve BathroomValveHint Crowbar Eye SleepRoomBoxes LaserDoor NoteWithPin AltarPinPad VoodooToAltar LibraryGasWardrobe GasValvesHint Dagger "
[ "$got" = "$want" ] || fail "milestones were: $got"
for event in "Этап/Открыта тюрьма" "Этап/Открыта дверь 1 на кухню" "Этап/Открыта дверь 2 на кухню" "Этап/Мозги на весах" \
    "Этап/Открыт шкаф в SofaRoom" "Этап/Открыта дверь с пинкодом в нычке" "Этап/Спустили воду в ванной" \
    "Этап/Открыта решетка в SleepRoom" "Этап/Открыта дверь с лазером" "Этап/Выключен огонь в камине" \
    "Этап/Открыта дверь в алтарь" "Этап/На алтарь поставлен Voodoo"; do
    expect_line "$work/t.jsonl" "\"name\":\"$event\""
done
finish
