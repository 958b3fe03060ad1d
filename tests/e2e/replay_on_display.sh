#!/bin/sh
# The replay runner with --on-display: its window is shown on the X server and every frame it
# draws is put there, where it would otherwise stay offscreen. The runner plays to the menu on
# the lake; the window on the 1280 x 1024 screen must show the menu's picture, and only there.
E2E=$(dirname "$0")
. "$E2E/xvfb_session.sh"

fail() { echo "FAIL: $*"; echo "--- runner"; cat "$WORK/replay.out" || true; exit 1; }

start_x 1280x1024
mkdir -p "$WORK/home/Documents/Brv_Saves"
printf '[BRIMVELDER PROFILES]\r\nCurrentPr = 0\r\nPr_0 = Tester\r\nHasPr_0 = 1\r\n' >"$WORK/home/Documents/Brv_Saves/ProfileList.ini"
# Game time runs as fast as the frames are drawn: the long wait keeps the menu up for a while.
printf 'wait 2.5\nkey space\nwait 4\nshot menu\nwait 600\n' >"$WORK/script"
"$BUILD/brv-replay" --data "$BUILD/game" --home "$WORK/home" --out "$WORK" --on-display --draw-all \
    --script "$WORK/script" >"$WORK/replay.out" 2>&1 &
GAME_PID=$!
wait_for '[ -f "$WORK/menu.png" ]' 60 || fail "the runner took no shot of the menu"
xdotool search --onlyvisible --name '^Brimvelder$' >/dev/null || fail "no window on the display"
shoot "$WORK/screen.png" "$WORK/screen.ppm"
kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

# The 1024 x 768 window lies centred, from (128, 128) to (1152, 896): the lake fills it, and
# the screen around it stays black.
python3 - "$WORK/screen.ppm" <<'PY' || fail "the screen does not show the runner's frames"
import sys
from shots import Shot
shot = Shot(sys.argv[1])
inside = [(x, y) for y in range(140, 890, 25) for x in range(140, 1145, 25)]
outside = [(x, 40) for x in range(0, 1280, 20)] + [(40, y) for y in range(0, 1024, 20)]
lit = sum(shot.lit(x, y, 8) for x, y in inside)
colours = len({shot.rgb(x, y) for x, y in inside})
print(f'window: {lit} of {len(inside)} points lit, {colours} colours')
assert lit > 0.9 * len(inside), 'the window is dark'
assert colours > 300, 'the window shows no picture'
assert not any(shot.lit(x, y, 8) for x, y in outside), 'something is drawn outside the window'
PY
echo "replay on the display: ok"
