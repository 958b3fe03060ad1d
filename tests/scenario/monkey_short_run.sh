#!/bin/sh
# Two minutes of game time of the monkey: it must reach levels and windows, find no problem,
# and the game must end cleanly when the monkey ends it.
#   monkey_short_run.sh BRV_MONKEY [draw]
# With "draw" every frame is drawn as well, and every frame drawn only where it changed is
# drawn again whole and compared: none may differ.
set -eu
monkey=$1
draw=${2:-}
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
drawing=
[ "$draw" = draw ] && drawing="--draw-all --check-parts"
# shellcheck disable=SC2086 # the two options, split
out=$(printf 'call Monkey 5 0 120\nwait 400\n' |
    "$monkey" --desktop 1024x768 --modes 1024x768,800x600 $drawing --script - 2>"$errors")
echo "$out"
cat "$errors" >&2
echo "$out" | grep -Eq '"seconds":1[12][0-9]\.[0-9],"levels":[1-9][0-9]*,.*"windows":[1-9][0-9]*,.*"problems":\[\]\}$'
if [ "$draw" = draw ]; then
    grep -Eq '^frames drawn in parts: [1-9][0-9]*, whole: [0-9]+, differing: 0$' "$errors"
fi
