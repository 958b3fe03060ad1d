#!/bin/sh
# Two minutes of game time of the monkey: it must reach levels and windows, find no problem,
# and the game must end cleanly when the monkey ends it.
set -eu
out=$(printf 'call Monkey 5 0 120\nwait 400\n' | "$1" --desktop 1024x768 --modes 1024x768,800x600 --script -)
echo "$out"
echo "$out" | grep -Eq '"seconds":1[12][0-9]\.[0-9],"levels":[1-9][0-9]*,.*"windows":[1-9][0-9]*,.*"problems":\[\]\}$'
