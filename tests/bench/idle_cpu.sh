#!/bin/sh
# Measures the CPU time the real game binary uses while it sits on its first screen in a real
# window under Xvfb. Not a test: it prints the figure.
#   BUILD=build sh tests/bench/idle_cpu.sh [SECONDS]
. "$(dirname "$0")/../e2e/xvfb_session.sh"
SECONDS_ON_SCREEN=${1:-20}
start_x 1280x1024
mkdir -p "$WORK/home/Documents/Brv_Saves"
printf '[BRIMVELDER_CONFIG]\nFullScreen=0\nMusicOn=1\nSoundOn=1\nLang=0\n' >"$WORK/home/Documents/Brv_Saves/Config.ini"
start_game
ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
sleep 2  # past the loading screen
before=$(ticks)
sleep "$SECONDS_ON_SCREEN"
after=$(ticks)
hz=$(getconf CLK_TCK)
python3 -c "import sys; cpu=($after-$before)/$hz; print('CPU %.2f s in %s s on the first screen: %.1f%% of one core' % (cpu, $SECONDS_ON_SCREEN, 100*cpu/$SECONDS_ON_SCREEN))"
stop_game
