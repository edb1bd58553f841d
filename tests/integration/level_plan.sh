#!/usr/bin/env bash
# The level layout keeps its promises: every hint viewpoint sees its milestone, doors sit on walls, stairs
# fit, the chain can be walked in order.
source "$(dirname "$0")/lib.bash"
python3 "$TARVIX_SOURCE_DIR/tools/level/viewrays.py" --quiet >"$work/out" 2>&1 || { cat "$work/out"; fail "the level checks failed"; }
finish
