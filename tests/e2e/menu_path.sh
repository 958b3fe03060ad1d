#!/bin/sh
# The whole way a player takes, in the real game in a real window under Xvfb, by mouse and
# keyboard: the logos, skipped by a key; the profile window, open by itself on the first start,
# a name typed on the keyboard (an umlaut among its letters) and Enter, Cancel; the menu
# greeting the player; New Game and Back; the options, music off
# (stored at once); the language window, German (the options come back in German); Back; New
# Game, the arcade, a level on screen; its menu button, the question, yes; the menu again on
# the mode page; Back; Exit. The game ends by itself with status 0 and its run-time line.
E2E=$(dirname "$0")
. "$E2E/xvfb_session.sh"

fail() {
    echo "FAIL: $*"
    echo "--- log"; LOG || true
    echo "--- settings"; cat "$CONFIG" || true
    echo "--- players"; cat "$WORK/home/Documents/Brv_Saves/ProfileList.ini" 2>/dev/null || true
    echo "--- game output"; cat "$WORK/game.out" || true
    exit 1
}

CONFIG="$WORK/home/Documents/Brv_Saves/Config.ini"


# A click at game pixel ($1, $2): press and release in different frames, as a hand does.
click() {
    xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2))
    sleep 0.08
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
    sleep 0.2
}
# Menu button $1 (4 the top one, 0 the bottom one) of the 1024 x 768 screen; the mouse is 10
# right of and 3 below the pointer's tip.
button() { click 914 $((768 - 96 - 62 * $1 + 27 + 3)); }

start_x 1280x1024
mkdir -p "$WORK/home/Documents/Brv_Saves"
printf '[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n' >"$CONFIG"
start_game
eval "$(xdotool search --onlyvisible --name '^Brimvelder$' getwindowgeometry --shell)"
WIN_X=$X
WIN_Y=$Y
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "a $WIDTH x $HEIGHT window, not 1024 x 768"

# The logos start once the lake has faded in, a second after the load.
wait_for 'LOG 2>/dev/null | grep -qx "Loading complete."' 20 || fail "the load did not run"
xdotool mousemove $((WIN_X + 300)) $((WIN_Y + 300))
sleep 2
shoot "$WORK/logo.png" "$WORK/logo.ppm"
# The logos take a key once the lake has faded in; the menu takes none, so a spare one does
# no harm on a slow machine.
for _ in 1 2 3; do xdotool key space; sleep 0.5; done
sleep 1                        # the profile window may have begun to rise only with the last key
# No player yet: the profile window has opened by itself; New, the name, Enter, Cancel.
SAVES="$WORK/home/Documents/Brv_Saves"
click 414 510                  # New
xdotool type --delay 120 'Jörg'
sleep 0.3
xdotool key BackSpace
sleep 0.2
xdotool type --delay 120 'n'
sleep 0.3
xdotool key Return
wait_for 'grep -q "^Pr_0 = Jörn" "$SAVES/ProfileList.ini"' || fail "the typed player was not stored"
[ -f "$SAVES/Jörn.ini" ] || fail "no progress file for the new player"
click 630 568                  # Cancel
xdotool mousemove $((WIN_X + 300)) $((WIN_Y + 300))
sleep 0.8
shoot "$WORK/menu.png" "$WORK/menu.ppm"

button 4                       # New Game
shoot "$WORK/modes.png" "$WORK/modes.ppm"
button 0                       # Back
button 3                       # Options
button 3                       # Music
wait_for 'grep -qx "MusicOn=0" "$CONFIG"' || fail "music off was not stored"

button 1                       # Language
sleep 0.8                      # the window rises to rest
# Row 1 of the language window (its top at 128): the pick is on the press.
xdotool mousemove $((WIN_X + 522)) $((WIN_Y + 299))
sleep 0.1
shoot "$WORK/languages.png" "$WORK/languages.ppm"
click 522 299
wait_for 'grep -qx "Lang=1" "$CONFIG"' || fail "the language was not stored"
xdotool mousemove $((WIN_X + 300)) $((WIN_Y + 300))
sleep 0.9
shoot "$WORK/options_de.png" "$WORK/options_de.ppm"

button 0                       # Zurück
button 4                       # Neues Spiel
xdotool mousemove $((WIN_X + 300)) $((WIN_Y + 300))
sleep 0.3
shoot "$WORK/modes_de.png" "$WORK/modes_de.ppm"
button 2                       # Arkade
sleep 1.6                      # the level's backdrop fades in, its first tutorial page rises
shoot "$WORK/level.png" "$WORK/level.ppm"
click 512 583                  # the tutorial's close button
sleep 0.4
click 806 720                  # the level's menu button
sleep 0.6
shoot "$WORK/question.png" "$WORK/question.ppm"
click 412 437                  # yes
xdotool mousemove $((WIN_X + 300)) $((WIN_Y + 300))
sleep 1.6                      # the lake fades in again
shoot "$WORK/back.png" "$WORK/back.ppm"

button 0                       # Zurück
button 0                       # Beenden
status=0
wait_for '! kill -0 "$GAME_PID" 2>/dev/null' || fail "the game did not end after Exit"
wait "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
LOG | tail -n 1 | grep -Eq '^Total runtime: [0-9.]+ seconds\.$' || fail "no run-time line at the end"
grep -qx "Lang=1" "$CONFIG" && grep -qx "MusicOn=0" "$CONFIG" && grep -qx "FullScreen=0" "$CONFIG" ||
    fail "the settings changed"

# The pictures, within the window: the insides of the five menu buttons (opaque, so only their
# captions can differ) show the same page after the level as before it, and another one on the
# options page; the level changed the middle of the screen.
python3 - "$WORK" "$WIN_X" "$WIN_Y" <<'PY' || fail "the screens look wrong"
import sys
from shots import Shot
work, wx, wy = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def diff(a, b, boxes, step=2):
    sa, sb = Shot(f'{work}/{a}.ppm'), Shot(f'{work}/{b}.ppm')
    total = n = 0
    for x0, y0, x1, y1 in boxes:
        for y in range(wy + y0, wy + y1, step):
            for x in range(wx + x0, wx + x1, step):
                total += sum(abs(p - q) for p, q in zip(sa.rgb(x, y), sb.rgb(x, y)))
                n += 3
    return total / n
buttons = [(824, 768 - 96 - 62 * i + 8, 984, 768 - 96 - 62 * i + 47) for i in range(5)]
middle = [(200, 100, 800, 650)]
same = diff('modes_de', 'back', buttons)
other = diff('modes_de', 'options_de', buttons)
level = diff('modes_de', 'level', middle, 3)
print(f'button captions: mode page again {same:.1f}, options page {other:.1f}; middle in the level {level:.1f}')
assert same < 1.5, 'the menu did not come back on the mode page'
assert other > 4 * same + 2, 'the options page and the mode page look alike'
assert level > 20, 'no level on screen'
PY
echo "the way through the menu: ok"
