#!/bin/sh
# Measures the CPU time the real game binary uses while it sits untouched on one screen in a
# real window under Xvfb, and the X server's time alongside. Not a test: it prints the figures.
#   BUILD=build sh tests/bench/idle_cpu.sh [SECONDS]
# Settings, all optional:
#   SCREEN=WxH     the X screen (default 1280x1024, where the game takes 1024 x 768)
#   FULL=1         full screen; a window manager (openbox) is started when one is installed,
#                  since Xvfb alone cannot honour the request
#   MENU=1         a key skips the logos, so the main menu is the screen measured
. "$(dirname "$0")/../e2e/xvfb_session.sh"
SECONDS_ON_SCREEN=${1:-20}
start_x "${SCREEN:-1280x1024}"
WM_PID=""
if [ "${FULL:-0}" = 1 ] && command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    sleep 0.5
fi
mkdir -p "$WORK/home/Documents/Brv_Saves"
printf '[BRIMVELDER_CONFIG]\nFullScreen=%s\nMusicOn=1\nSoundOn=1\nLang=0\n' "${FULL:-0}" >"$WORK/home/Documents/Brv_Saves/Config.ini"
# A player exists, so no profile window opens over the menu by itself.
printf '[BRIMVELDER PROFILES]\r\nCurrentPr = 0\r\nPr_0 = Tester\r\nHasPr_0 = 1\r\n' >"$WORK/home/Documents/Brv_Saves/ProfileList.ini"
start_game
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
sleep 2  # past the loading screen
if [ "${MENU:-0}" = 1 ]; then
    xdotool mousemove 5 5
    sleep 1.2  # the lake fades in before the logos take a key
    xdotool key space
    sleep 1
fi
game_before=$(ticks "$GAME_PID")
x_before=$(ticks "$XVFB_PID")
sleep "$SECONDS_ON_SCREEN"
game_after=$(ticks "$GAME_PID")
x_after=$(ticks "$XVFB_PID")
size=$(xdotool search --onlyvisible --name '^Brimvelder$' getwindowgeometry | awk '/Geometry/ {print $2}')
hz=$(getconf CLK_TCK)
python3 -c "
game = ($game_after - $game_before) / $hz
x = ($x_after - $x_before) / $hz
s = $SECONDS_ON_SCREEN
print('CPU %.2f s (game) + %.2f s (X server) in %s s in a %s window: %.1f%% + %.1f%% of one core' % (game, x, s, '$size', 100 * game / s, 100 * x / s))"
stop_game
[ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
