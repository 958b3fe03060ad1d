#!/bin/sh
# Brimvelder side by side with the match-three games players know (gweled and kdiamond, when
# they are installed: apt-get install gweled kdiamond), measured the same way in one run on one
# Xvfb screen of 1280 x 1024. Not a test and not run by CI: it prints a table.
#
#   BUILD=build sh tests/bench/compare.sh
#
# Settings (environment):
#   SECONDS_ON_SCREEN  seconds measured on the first screen (20)
#   PLAY_SECONDS       seconds measured while playing (20)
#   ROUNDS             runs of each game; the table shows the median and the range (3)
#   AUDIO              "dummy": SDL's dummy audio driver; "null": ALSA's null device, set up in a
#                      fresh home's ~/.asoundrc, as on a machine with no sound card (dummy)
#   GAMES              which of brimvelder, gweled, kdiamond to measure (all three)
#   SHOTS              a folder: a screenshot of each game while it is played goes there
#
# For every game and round, in a fresh home:
#   start   from the launch to its first window being mapped (polled every few milliseconds)
#   screen  the game's processor time (user + system, all threads) over SECONDS_ON_SCREEN on
#           the first screen, untouched, starting 2 s after the window appeared (Brimvelder's
#           home has its player made by a first start before, so its first screen is the lake
#           with the logos and then the menu)
#   X       the X server's processor time over the same seconds
#   play    the game's processor time over PLAY_SECONDS while a level is played by clicks:
#           Brimvelder's arcade is started through its menu; the peers start a game on their own
#   playX   the X server's processor time over those seconds
#   peak    the game's peak resident memory over the whole run (VmHWM)
# Processor figures are in percent of one core. The last column of each game row is its
# ratio to the best peer on that figure. The machine running this may be busy: compare
# medians, and look at the range.
set -eu

BUILD=${BUILD:-build}
BUILD=$(cd "$BUILD" && pwd)
SECONDS_ON_SCREEN=${SECONDS_ON_SCREEN:-20}
PLAY_SECONDS=${PLAY_SECONDS:-20}
ROUNDS=${ROUNDS:-3}
AUDIO=${AUDIO:-dummy}
GAMES=${GAMES:-brimvelder gweled kdiamond}
HZ=$(getconf CLK_TCK)
PATH=$PATH:/usr/games  # where Debian puts the peers

WORK=$(mktemp -d /tmp/brv-compare-XXXXXX)
XVFB_PID=""
GAME_PID=""
BUS_PID=""
cleanup() {
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "${KEEP:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "compare.sh needs $tool"; exit 2; }
done

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY
if command -v dbus-daemon >/dev/null; then  # one session bus for the whole run
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
    BUS_PID=$(echo "$bus" | sed -n 2p)
    export DBUS_SESSION_BUS_ADDRESS
fi

now_ms() { date +%s%3N; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
percent() { python3 -c "print('%.1f' % (100.0 * ($2 - $1) / $HZ / $3))"; }

# A fresh home; with AUDIO=null, ALSA's default device is the null device there.
fresh_home() {
    rm -rf "$WORK/home"
    mkdir -p "$WORK/home/.config" "$WORK/home/Documents/Brv_Saves" "$WORK/home/.run"
    chmod 700 "$WORK/home/.run"
    if [ "$AUDIO" = null ] || [ "$1" != brimvelder ]; then
        printf 'pcm.!default { type null }\n' >"$WORK/home/.asoundrc"
    fi
}

launch() {  # launch FOLDER COMMAND...: starts a game in FOLDER with the fresh home
    folder=$1
    shift
    if [ "$AUDIO" = null ]; then
        driver=alsa
    else
        driver=dummy
    fi
    (cd "$folder" && HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/home/.run" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share" \
        XDG_CACHE_HOME="$WORK/home/.cache" SDL_AUDIODRIVER=$driver exec "$@" >"$WORK/game.out" 2>&1) &
    GAME_PID=$!
}

# Milliseconds until the game's first window is mapped; -1 when none came within 30 s.
wait_window() {
    t0=$1
    for _ in $(seq 6000); do
        if WIN=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1) && [ -n "$WIN" ]; then
            echo "$WIN" >"$WORK/window"
            echo $(($(now_ms) - t0))
            return
        fi
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.003
    done
    echo -1
}

stop() {
    kill -TERM "$GAME_PID" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

# Clicks pairs of neighbouring cells of a board for SECONDS: click X0 Y0 STEP COLS ROWS SECONDS,
# the first cell's centre and the cell spacing in window pixels.
play_clicks() {
    python3 - "$WIN" "$@" <<'PY'
import random, subprocess, sys, time
win, x0, y0, step, cols, rows, seconds = sys.argv[1], *map(float, sys.argv[2:])
rng = random.Random(7)
end = time.monotonic() + seconds
def click(x, y):  # press and release in different frames, as a hand does
    for args in (['mousemove', '--window', win, str(int(x)), str(int(y)), 'mousedown', '1'], ['mouseup', '1']):
        subprocess.run(['xdotool'] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.06)
while time.monotonic() < end:
    c, r = rng.randrange(int(cols)), rng.randrange(int(rows))
    dc, dr = rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1)])
    c2, r2 = min(max(c + dc, 0), int(cols) - 1), min(max(r + dr, 0), int(rows) - 1)
    click(x0 + c * step, y0 + r * step)
    time.sleep(0.12)
    click(x0 + c2 * step, y0 + r2 * step)
    time.sleep(0.38)
PY
}

# A press and a release at window pixel ($1, $2), in different frames.
press() {
    xdotool mousemove --window "$WIN" "$1" "$2" mousedown 1 >/dev/null 2>&1
    sleep 0.12
    xdotool mouseup 1 >/dev/null 2>&1
    sleep 0.2
}

# Window geometry in the form xdotool gives it: sets WIN_W and WIN_H.
window_size() {
    eval "$(xdotool getwindowgeometry --shell "$WIN" | grep -E '^(WIDTH|HEIGHT)=')"
    WIN_W=$WIDTH
    WIN_H=$HEIGHT
}

# [SECTION] The games

# Brimvelder at 1024 x 768 (the screen's size chooses it) in a window, music and sound on.
start_brimvelder() {
    printf '[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n' >"$WORK/home/Documents/Brv_Saves/Config.ini"
    launch "$BUILD/game" "$BUILD/brimvelder"
}

# A first start in the fresh home makes a player, as a player does on the first start (the
# player window opens by itself then: New, a name, Enter, Cancel), so the measured start opens
# on the menu.
prepare_brimvelder() {
    start_brimvelder
    wait_window "$(now_ms)" >/dev/null
    WIN=$(cat "$WORK/window")
    log="$WORK/home/Documents/Brv_Saves/Brv.log"
    for _ in $(seq 300); do grep -qx "Loading complete." "$log" 2>/dev/null && break; sleep 0.1; done
    sleep 2  # the lake's fade-in, then the logos
    xdotool key --window "$WIN" space >/dev/null 2>&1 || true
    sleep 0.8
    press 414 510
    xdotool type --delay 80 Bench >/dev/null 2>&1
    sleep 0.2
    xdotool key Return >/dev/null 2>&1
    sleep 0.3
    press 630 568
    sleep 0.3
    stop
}

# Past the logos (a key), then through the menu to the arcade: New Game, then Arcade (the
# column of buttons at the right edge; the mouse is 10, 3 from the pointer's tip), then the
# board's cells are clicked.
play_brimvelder() {
    xdotool key --window "$WIN" space >/dev/null 2>&1 || true
    sleep 0.8
    press 914 $((768 - 96 - 62 * 4 + 27 + 3))  # New Game
    sleep 0.3
    press 914 $((768 - 96 - 62 * 2 + 27 + 3))  # Arcade
    sleep 1.5                                   # the level's fade-in
    press 522 584                               # Close, on the window that tells the level's goal
    sleep 0.5
    # Cells are 67 pixels apart at 1024 x 768, the first centred at (180, 107).
    play_clicks $((180 + 10)) $((107 + 3)) 67 11 9 "$PLAY_SECONDS"
}

# The peers draw with their toolkits; neither has a dummy audio driver of its own (gweled stops
# at once without a sound device), so each gets ALSA's null device in its fresh home whatever
# AUDIO says, and the session bus KDE programs expect.
start_gweled() { launch "$WORK/home" gweled; }
# gweled opens on its welcome page; "Normal" starts a game: 8 x 8 cells of 48 pixels below
# the menu bar.
play_gweled() {
    press 51 179
    sleep 0.3
    play_clicks 24 51 48 8 8 "$PLAY_SECONDS"
}

start_kdiamond() { launch "$WORK/home" kdiamond; }
# kdiamond opens on a game in play: 12 x 12 cells filling its window's width below the tool bar.
play_kdiamond() {
    window_size
    step=$(((WIN_W - 46) / 11))
    play_clicks 23 65 $step 12 12 "$PLAY_SECONDS"
}

available() {
    case $1 in
    brimvelder) [ -x "$BUILD/brimvelder" ] ;;
    *) command -v "$1" >/dev/null ;;
    esac
}

# [SECTION] Measuring

measure() {  # measure GAME: one round; appends "start screen X play playX peak" to WORK/GAME
    game=$1
    fresh_home "$game"
    case $game in brimvelder) prepare_brimvelder ;; esac
    t0=$(now_ms)
    "start_$game"
    start=$(wait_window "$t0")
    if [ "$start" -lt 0 ]; then
        if kill -0 "$GAME_PID" 2>/dev/null; then state="still running"; else state="ended"; fi
        echo "  $game: no window within 30 s ($state); its output:" >&2
        head -n 20 "$WORK/game.out" >&2
        if [ "$game" = brimvelder ]; then
            echo "  and the end of its log:" >&2
            tail -n 8 "$WORK/home/Documents/Brv_Saves/Brv.log" >&2 2>/dev/null || true
        fi
        stop
        return
    fi
    WIN=$(cat "$WORK/window")
    sleep 2
    g0=$(ticks "$GAME_PID") x0=$(ticks "$XVFB_PID")
    sleep "$SECONDS_ON_SCREEN"
    g1=$(ticks "$GAME_PID") x1=$(ticks "$XVFB_PID")
    "play_$game" &
    player=$!
    case $game in brimvelder) sleep 5 ;; *) sleep 0.5 ;; esac  # Brimvelder: the menu, and the level's fade-in
    p0=$(ticks "$GAME_PID") y0=$(ticks "$XVFB_PID") ps0=$(now_ms)
    if [ -n "${SHOTS:-}" ] && command -v xwd >/dev/null; then  # to see what was played
        mkdir -p "$SHOTS"
        (sleep 3 && xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$SHOTS/$game-playing.png" 2>/dev/null) &
    fi
    wait $player || true
    p1=$(ticks "$GAME_PID") y1=$(ticks "$XVFB_PID") ps1=$(now_ms)
    played=$(python3 -c "print(($ps1 - $ps0) / 1000)")
    peak=$(peak_kb "$GAME_PID")
    stop
    echo "$start $(percent "$g0" "$g1" "$SECONDS_ON_SCREEN") $(percent "$x0" "$x1" "$SECONDS_ON_SCREEN")" \
        "$(percent "$p0" "$p1" "$played") $(percent "$y0" "$y1" "$played") $((peak / 1024))" >>"$WORK/$game"
}

echo "compare.sh: $ROUNDS round(s), $SECONDS_ON_SCREEN s on the first screen, $PLAY_SECONDS s of play, audio: $AUDIO"
for round in $(seq "$ROUNDS"); do
    for game in $GAMES; do
        if ! available "$game"; then
            [ "$round" = 1 ] && echo "  $game is not installed: skipped (apt-get install $game)"
            continue
        fi
        echo "  round $round: $game"
        measure "$game"
    done
done

python3 - "$WORK" $GAMES <<'PY'
import os, statistics, sys
work, games = sys.argv[1], sys.argv[2:]
cols = [('start to window, ms', 0), ('CPU first screen, %', 1), ('X server then, %', 2),
        ('CPU playing, %', 3), ('X server then, %', 4), ('peak memory, MB', 5)]
rows = {}
for g in games:
    path = os.path.join(work, g)
    if os.path.exists(path):
        rows[g] = [list(map(float, line.split())) for line in open(path) if line.strip()]
if not rows:
    sys.exit('nothing measured')
def cell(runs, i):
    vals = sorted(r[i] for r in runs)
    med = statistics.median(vals)
    fmt = '%.0f' if i in (0, 5) else '%.1f'
    text = fmt % med
    if len(vals) > 1:
        text += (' (' + fmt + '-' + fmt + ')') % (vals[0], vals[-1])
    return med, text
print()
print('| figure | ' + ' | '.join(rows) + ' | Brimvelder / best peer |')
print('|---' * (len(rows) + 2) + '|')
for name, i in cols:
    meds = {g: cell(runs, i) for g, runs in rows.items()}
    peers = [meds[g][0] for g in rows if g != 'brimvelder']
    ratio = ''
    if 'brimvelder' in meds and peers:
        best = min(peers)
        ratio = '%.1f x' % (meds['brimvelder'][0] / best) if best > 0 else 'n/a (best peer 0)'
    print('| %s | %s | %s |' % (name, ' | '.join(meds[g][1] for g in rows), ratio))
PY
