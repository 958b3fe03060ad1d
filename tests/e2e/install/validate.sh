#!/bin/sh
# The desktop entry, the metainfo and the man page as the build makes them for installing:
# the freedesktop and AppStream validators pass, the entry speaks German too, every screenshot
# the metainfo names is in the repository, and man renders the page without a warning.
set -eu
BUILD=${BUILD:?the build folder}
SOURCE=${SOURCE:?the source folder}
APP_ID=${APP_ID:?the application id}
desktop="$BUILD/packaging/$APP_ID.desktop"
metainfo="$BUILD/packaging/$APP_ID.metainfo.xml"

fail() { echo "FAIL: $*"; exit 1; }

echo "== desktop-file-validate $desktop"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
for key in 'Name\[de\]' 'Comment\[de\]' 'Categories=Game;LogicGame;' "Icon=$APP_ID" 'Exec=brimvelder'; do
    grep -q "^$key" "$desktop" || fail "the desktop entry has no $key"
done

echo "== appstreamcli validate $metainfo"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"
shots=$(sed -n 's|.*<image[^>]*>[^<]*/screenshots/\([^<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "the metainfo names no screenshots"
for s in $shots; do
    [ -f "$SOURCE/docs/screenshots/$s" ] || fail "screenshot $s is not in docs/screenshots (run scripts/screenshots)"
done

echo "== man brimvelder.6"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$BUILD/packaging/brimvelder.6.gz" 2>&1 >/dev/null) \
    || fail "man could not render the page"
[ -z "$warnings" ] || fail "man: $warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$BUILD/packaging/brimvelder.6.gz" 2>/dev/null)
for word in Brv_Saves Config.ini Brv.log BRIMVELDER_DATA; do
    echo "$page" | grep -q "$word" || fail "the man page does not mention $word"
done
echo "desktop files: ok"
