#!/usr/bin/env bash
# Dying and restarting: a fall into the first pit of level 1 costs a life and
# the level starts again from its start point; the third fall leads to GAME
# OVER, and YES to the continue question plays level 1 again with three
# lives and no score.
source "$(dirname "$0")/lib/e2e.sh"
run_script "$1" "$2" <<'SCRIPT'
tapwait start level=1 active=1
wait frameNo>81
# Over the stone wall and into the pit beyond it.
holdwait right x>=290
hold right+jump 30
idle 1
hold right+jump 30
holdwait right death!=0
expect lives=3 level=1
idle 20
shot falling.bmp
wait lives=2 active=1 death=0
expect frameNo<=1 x=32 level=1 score>0
wait frameNo>81
holdwait right x>=290
hold right+jump 30
idle 1
hold right+jump 30
holdwait right death!=0
wait lives=1 active=1 death=0 frameNo>81
holdwait right x>=290
hold right+jump 30
idle 1
hold right+jump 30
holdwait right death!=0
wait lives=0
idle 30
shot gameover.bmp
# Confirm GAME OVER; no hiscore for so few points; then YES.
tap start
idle 30
expect hsRank=-1 level=1
shot continue.bmp
tap left
wait active=1 death=0
expect level=1 lives=3 score=0 frameNo<=1 x=32
SCRIPT
different_picture gameover.bmp continue.bmp
echo "death_gameover: ok"
