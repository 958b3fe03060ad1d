#!/bin/sh
# The options' full-screen switch in the real game under Xvfb with a window manager (openbox),
# which honours the request as a desktop does: the 1024 x 768 window becomes the whole 1280 x
# 1024 screen without a change of display mode, the picture scaled to fit between black bars,
# the mouse mapped onto it, so a click on the scaled switch turns it back into the window.
# With WM=none the same on a bare X server, which has no window manager to ask: the game
# covers the screen itself. Then the game also starts again in full screen, as stored.
E2E=$(dirname "$0")
. "$E2E/xvfb_session.sh"

fail() { echo "FAIL: $*"; echo "--- log"; LOG || true; echo "--- settings"; cat "$CONFIG" || true; exit 1; }
CONFIG="$WORK/home/Documents/Brv_Saves/Config.ini"

geometry() { eval "$(xdotool search --onlyvisible --name '^Brimvelder$' getwindowgeometry --shell)"; }
press_at() {  # a click at screen pixel ($1, $2)
    xdotool mousemove "$1" "$2"
    sleep 0.08
    xdotool mousedown 1
    sleep 0.12
    xdotool mouseup 1
    sleep 0.3
}

# check_full FILE.ppm: the screen in it shows the game's 1024 x 768 scaled by 1.25 to fill the
# width, between bars of 32 pixels above and below.
check_full() {
python3 - "$1" <<'PY' || fail "the full-screen picture is not scaled between bars"
import sys
from shots import Shot
shot = Shot(sys.argv[1])
w, h = shot.w, shot.h
rows = lambda ys: sum(shot.lit(x, y, 8) for y in ys for x in range(0, w, 16))
assert rows(range(0, 30, 4)) == 0, 'the top bar is not black'
assert rows(range(h - 30, h, 4)) == 0, 'the bottom bar is not black'
assert rows(range(40, h - 40, 64)) > 0.8 * (w // 16) * len(range(40, h - 40, 64)), 'no picture between the bars'
print('full screen: scaled between bars')
PY
}

start_x 1280x1024
WM_PID=""
if [ "${WM:-openbox}" != none ]; then
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    trap 'kill $WM_PID 2>/dev/null; cleanup' EXIT
    sleep 0.5
fi
mkdir -p "$WORK/home/Documents/Brv_Saves"
printf '[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n' >"$CONFIG"
# A player exists, so no profile window opens over the menu by itself.
printf '[BRIMVELDER PROFILES]\r\nCurrentPr = 0\r\nPr_0 = Tester\r\nHasPr_0 = 1\r\n' >"$WORK/home/Documents/Brv_Saves/ProfileList.ini"
start_game
wait_for 'LOG 2>/dev/null | grep -qx "Loading complete."' || fail "the load did not run"
# Where the window manager has put the window by now.
geometry
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "a $WIDTH x $HEIGHT window to begin with"
xdotool mousemove $((X + 300)) $((Y + 300))
# The logos take a key once the lake has faded in; the menu takes none, so a few spare ones
# do no harm on a slow machine.
for _ in 1 2 3 4; do sleep 0.6; xdotool key space; done
sleep 0.5
geometry
# The options, then their top button: the mouse 10 right of and 3 below the pointer's tip.
press_at $((X + 914)) $((Y + 768 - 96 - 62 * 3 + 30))
press_at $((X + 914)) $((Y + 768 - 96 - 62 * 4 + 30))
wait_for 'grep -qx "FullScreen=1" "$CONFIG"' || fail "full screen was not stored"
sleep 0.5
geometry
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 1024 ] || fail "full screen is a $WIDTH x $HEIGHT window"
[ "$X" = 0 ] && [ "$Y" = 0 ] || fail "full screen is a window at $X, $Y"
xdotool mousemove 5 5
sleep 0.3
shoot "$WORK/full.png" "$WORK/full.ppm"
check_full "$WORK/full.ppm"

# The same switch, now drawn 1.25 times as large below the top bar: the mouse is mapped.
press_at $((914 * 5 / 4)) $((32 + (768 - 96 - 62 * 4 + 30) * 5 / 4))
wait_for 'grep -qx "FullScreen=0" "$CONFIG"' || fail "the click on the scaled switch did not reach it"
sleep 0.5
geometry
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "back in a window of $WIDTH x $HEIGHT"
stop_game
if [ -z "$WM_PID" ]; then  # a start in full screen covers the screen from its first frame
    printf '[BRIMVELDER_CONFIG]\nFullScreen=1\nMusicOn=1\nSoundOn=1\nLang=0\n' >"$CONFIG"
    rm -f "$WORK/home/Documents/Brv_Saves/Brv.log"
    start_game
    wait_for 'LOG 2>/dev/null | grep -qx "Loading complete."' || fail "the second load did not run"
    for _ in 1 2 3 4; do sleep 0.6; xdotool key space; done
    sleep 0.5
    geometry
    [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 1024 ] && [ "$X" = 0 ] && [ "$Y" = 0 ] ||
        fail "a start in full screen made a $WIDTH x $HEIGHT window at $X, $Y"
    xdotool mousemove 5 5
    sleep 0.3
    shoot "$WORK/start-full.png" "$WORK/start-full.ppm"
    check_full "$WORK/start-full.ppm"
    stop_game
fi
echo "full screen and back: ok"
