# Shared by the end-to-end scripts: a private X server, a fresh home, the game started in its
# folder. Source it; it defines start_x, start_game, shoot, stop_game and cleans up on exit.
set -eu

BUILD=${BUILD:?the build folder}
# The scripts' Python reads shots with shots.py, in the folder E2E that holds this file.
PYTHONPATH="$(cd "${E2E:?the folder of the end-to-end scripts}" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONPATH
WORK=$(mktemp -d /tmp/brv-e2e-XXXXXX)
XVFB_PID=""
GAME_PID=""

cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "${KEEP:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

start_x() {  # start_x WIDTHxHEIGHT
    exec 3>"$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
}

start_game() {
    mkdir -p "$WORK/home"
    (cd "$BUILD/game" && HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" SDL_AUDIODRIVER=dummy \
        exec "$BUILD/brimvelder" >"$WORK/game.out" 2>&1) &
    GAME_PID=$!
    xdotool search --sync --onlyvisible --name '^Brimvelder$' >/dev/null
}

# Waits up to $2 seconds (default 10) for the shell test $1 to hold.
wait_for() {
    tries=$(( ${2:-10} * 20 ))
    while [ "$tries" -gt 0 ]; do
        eval "$1" && return 0
        sleep 0.05
        tries=$((tries - 1))
    done
    return 1
}

shoot() {  # shoot FILE.png FILE.ppm: the whole screen, as PNG to look at and PPM to check
    xwd -root -silent | xwdtopnm 2>/dev/null >"$2"
    pnmtopng <"$2" >"$1" 2>/dev/null
}

stop_game() {  # ends the game as closing its window does, and waits for it
    kill -TERM "$GAME_PID"
    for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

LOG() { cat "$WORK/home/Documents/Brv_Saves/Brv.log"; }
