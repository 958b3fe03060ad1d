#!/bin/sh
# The real game in a real window under Xvfb: it opens its fixed, centred window, shows its
# loading picture, loads, and writes its log through to the run-time line when it is closed.
# (Xvfb has no window manager to honour a full-screen request, so this runs windowed.)
E2E=$(dirname "$0")
. "$E2E/xvfb_session.sh"

start_x 1280x1024
mkdir -p "$WORK/home/Documents/Brv_Saves"
printf '[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n' >"$WORK/home/Documents/Brv_Saves/Config.ini"
# A launcher may leave SDL's renderer variable set but empty: that chooses no renderer, and the
# game picks its own as it does without it.
export SDL_RENDER_DRIVER=
start_game
sleep 0.4
shoot "$WORK/loading.png" "$WORK/loading.ppm"
xdotool mousemove 400 300
sleep 2.5
shoot "$WORK/after.png" "$WORK/after.ppm"
stop_game

fail() { echo "FAIL: $*"; echo "--- log"; LOG || true; echo "--- game output"; cat "$WORK/game.out"; exit 1; }

LOG | grep -qx "Resolution 1280x720 unsupported. Fall back to 1024x768." || fail "resolution line"
LOG | grep -qx "Loading complete." || fail "the load did not run"
has_card() {
    for node in /dev/dri/renderD* /dev/dri/card* /dev/nvidia*; do [ -r "$node" ] && [ -w "$node" ] && return 0; done
    return 1
}
if ! has_card; then
    LOG | grep -qx "No graphics card here; using the software renderer" || fail "the renderer of a machine without a graphics card"
fi
LOG | tail -n 1 | grep -Eq '^Total runtime: [0-9.]+ seconds\.$' || fail "no run-time line at the end"

# A 1024 x 768 window centred on the 1280 x 1024 screen: the loading picture's 800 x 600 lie
# from (240, 212) to (1040, 812), with black around them inside the window.
python3 - "$WORK/loading.ppm" <<'PY' || fail "the loading screen looks wrong"
import sys
from shots import Shot
shot = Shot(sys.argv[1])
assert (shot.w, shot.h) == (1280, 1024), (shot.w, shot.h)
for x, y, want, what in [(640, 512, True, 'the middle'), (245, 215, True, 'the top-left of the picture'),
                         (1035, 808, True, 'the bottom-right of the picture'), (235, 512, False, 'left of the picture'),
                         (1045, 512, False, 'right of the picture'), (640, 205, False, 'above the picture')]:
    assert shot.lit(x, y) == want, what + (' should be drawn' if want else ' should be black')
print('loading screen ok')
PY
echo "first start: ok"
