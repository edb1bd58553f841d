#!/usr/bin/env bash
# Screenshots: a headless run draws its picture offscreen (EGL); without any GL the run says so and exits 4;
# plain headless runs never open a window.
source "$(dirname "$0")/lib.bash"
export SDL_AUDIODRIVER=dummy

# Width and height of a PNG from its header, as "W H".
png_size() {
    local bytes
    bytes=($(od -An -tu1 -j16 -N8 "$1"))
    echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3])) $(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

"$tarvix" --headless --size 320x180 --data-dir "$work/data" --screenshot "$work/menu.png" --at 0.5 \
    >"$work/out" 2>"$work/err"
[ $? -eq 0 ] || fail "a headless screenshot must exit 0: $(tail -1 "$work/err")"
[ -f "$work/menu.png" ] || fail "no screenshot written"
[ "$(od -An -c -j1 -N3 "$work/menu.png" | tr -d ' ')" = "PNG" ] || fail "the screenshot is not a PNG"
[ "$(png_size "$work/menu.png")" = "320 180" ] || fail "the screenshot is $(png_size "$work/menu.png"), not 320 180"

# A video driver without OpenGL: windowed and headless screenshot runs refuse with one line and exit 4.
SDL_VIDEODRIVER=dummy "$tarvix" --data-dir "$work/data" --frames 5 >"$work/out" 2>"$work/err"
[ $? -eq 4 ] || fail "a window without GL must exit 4"
expect_line "$work/err" "^tarvix: .*OpenGL"
SDL_VIDEODRIVER=dummy "$tarvix" --headless --data-dir "$work/data" --screenshot "$work/none.png" --at 0 \
    >"$work/out" 2>"$work/err"
[ $? -eq 4 ] || fail "a headless screenshot without EGL must exit 4"
expect_line "$work/err" "^tarvix: --screenshot in a headless run"
[ ! -f "$work/none.png" ] || fail "a refused screenshot must write nothing"

# Headless runs without a screenshot never touch the video driver.
SDL_VIDEODRIVER=dummy "$tarvix" --headless --data-dir "$work/data" --frames 5 >"$work/out" 2>"$work/err"
[ $? -eq 0 ] || fail "a headless run must not need a display: $(tail -1 "$work/err")"
finish
