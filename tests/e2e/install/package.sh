#!/bin/sh
# The Debian package as a player gets it: made by CPack from this build, unpacked with dpkg -x
# into a clean folder, with its files where the desktop looks for them and dependencies that
# this Debian's packages satisfy; then the unpacked game is started under Xvfb from another
# working folder and runs through its loading to its first screen.
BUILD=${BUILD:?the build folder}
APP_ID=${APP_ID:?the application id}
CPACK=${CPACK:-cpack}
E2E=$(dirname "$0")/..
. "$E2E/xvfb_session.sh"

fail() {
    echo "FAIL: $*"
    [ -f "$WORK/home/Documents/Brv_Saves/Brv.log" ] && { echo "--- log"; LOG; }
    [ -f "$WORK/game.out" ] && { echo "--- game output"; cat "$WORK/game.out"; }
    exit 1
}

"$CPACK" --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; fail "cpack"; }
deb=$(ls "$WORK"/pkg/*.deb)
echo "package: $(basename "$deb")"
ROOT="$WORK/root"
dpkg -x "$deb" "$ROOT" || fail "dpkg -x"

# [SECTION] Files and dependencies
for f in usr/games/brimvelder usr/share/games/brimvelder/Images/PreLoad.pak usr/share/games/brimvelder/Images/Packs.ini \
         usr/share/games/brimvelder/Data/GameModes/Mode_Arcade.bgm usr/share/games/brimvelder/Lng/Languages.ini \
         usr/share/games/brimvelder/Brimvelder.png "usr/share/applications/$APP_ID.desktop" \
         "usr/share/metainfo/$APP_ID.metainfo.xml" usr/share/man/man6/brimvelder.6.gz usr/share/doc/brimvelder/copyright; do
    [ -s "$ROOT/$f" ] || fail "the package has no $f"
done
[ -x "$ROOT/usr/games/brimvelder" ] || fail "the game is not executable"
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    [ -s "$icon" ] || fail "no ${size}x${size} icon"
    got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$icon")
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
desktop-file-validate "$ROOT/usr/share/applications/$APP_ID.desktop" || fail "the installed desktop entry"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml" >/dev/null || fail "the installed metainfo"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libzip4 libsimpleini1; do
    echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib"
done
# Every dependency is a package of this Debian in a version that satisfies it.
echo "$depends" | tr ',' '\n' | while read -r dep; do
    name=${dep%% *}
    have=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "$name is not a package here"
    case "$dep" in
    *"("*)
        op=$(echo "$dep" | sed 's/.*(\([<>=]*\) .*/\1/')
        want=$(echo "$dep" | sed 's/.*([<>=]* \(.*\))/\1/')
        [ "$op" = ">=" ] || fail "unexpected relation in $dep"
        dpkg --compare-versions "$have" ge "$want" || fail "$name $have does not satisfy $dep"
        ;;
    esac
done || exit 1

# [SECTION] The installed game, started from elsewhere
# The working folder even holds a Data folder of its own, which is no game folder. A player
# exists already, so the menu opens at once.
mkdir -p "$WORK/elsewhere/Data" "$WORK/home/Documents/Brv_Saves"
printf '[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n' >"$WORK/home/Documents/Brv_Saves/Config.ini"
printf '[BRIMVELDER PROFILES]\nCurrentPr=0\nPr_0=Tester\nPr_1=none\nPr_2=none\nPr_3=none\nPr_4=none\nHasPr_0=1\nHasPr_1=0\nHasPr_2=0\nHasPr_3=0\nHasPr_4=0\n' \
    >"$WORK/home/Documents/Brv_Saves/ProfileList.ini"
start_x 1280x1024
(cd "$WORK/elsewhere" && HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" SDL_AUDIODRIVER=dummy \
    exec "$ROOT/usr/games/brimvelder" >"$WORK/game.out" 2>&1) &
GAME_PID=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Brimvelder$' >/dev/null || fail "no window"
for _ in $(seq 150); do
    grep -qx "Loading complete." "$WORK/home/Documents/Brv_Saves/Brv.log" 2>/dev/null && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while loading"
    sleep 0.1
done
LOG | grep -qx "Loading complete." || fail "the load did not finish"
! LOG | grep -Ei "can't be (opened|read)|can't load" || fail "the installed game is missing files"
# The first screen: the lake backdrop over the whole 1024 x 768 window, where the loading
# picture left black bars beside its 800 x 600.
sleep 2
shoot "$WORK/first.png" "$WORK/first.ppm"
python3 - "$WORK/first.ppm" <<'PY' || fail "the first screen looks wrong"
import sys
from shots import Shot
shot = Shot(sys.argv[1])
for x, y, want, what in [(180, 300, True, 'the window left of where the loading picture was'),
                         (1100, 700, True, 'the window right of where the loading picture was'),
                         (640, 512, True, 'the middle'), (100, 512, False, 'outside the window')]:
    assert shot.lit(x, y) == want, what + (' should be drawn' if want else ' should be black')
print('first screen ok')
PY
# The menu: a key skips the logos, and the menu's bottom button, Exit, ends the game by itself.
# The window lies at (128, 128) on the screen; the button spans (804, 672) to (1004, 727) of
# the game's 1024 x 768, and the pointer's tip is 10 and 3 pixels left of and above the mouse.
WIN=$(xdotool search --onlyvisible --name '^Brimvelder$' | head -n 1)
xdotool mousemove 640 512 windowfocus "$WIN" key space
sleep 3
xdotool mousemove $((128 + 914)) $((128 + 703))
sleep 0.3
# The game reads the button once a frame: held for a while, then let go.
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAME_PID" 2>/dev/null; then
    shoot "$WORK/menu.png" "$WORK/menu.ppm"
    fail "the menu's Exit button did not end the game (screen in $WORK/menu.png with KEEP=1)"
fi
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
LOG | tail -n 1 | grep -Eq '^Total runtime: [0-9.]+ seconds\.$' || fail "no run-time line at the end"
echo "debian package: ok"
