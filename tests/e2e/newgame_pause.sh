#!/usr/bin/env bash
# A new game from the title: START, the story pages, level 1 getting ready
# (keys pressed then count for nothing), the pause menu on START with GO ON
# chosen, the picture frozen while paused, and play going on after GO ON.
source "$(dirname "$0")/lib/e2e.sh"
run_script "$1" "$2" <<'SCRIPT'
tapwait start level=1 active=1
expect frameNo<=1 paused=0 lives=3 score=0
shot ready.bmp
# Keys during the get-ready phase neither move the hero (who starts at
# x 32) nor pause.
holdwait right frameNo>=40
expect x=32 paused=0
tapwait start frameNo>=80
wait frameNo>81
expect paused=0 active=1 x=32
hold right 40
expect x>32 paused=0
shot play.bmp
tap start
idle 4
expect paused=1 workflow=2
shot pause1.bmp
idle 64
expect paused=1 workflow=2
shot pause2.bmp
tap start
idle 2
expect paused=0 workflow=0
hold right 30
expect x>100
SCRIPT
same_picture pause1.bmp pause2.bmp
different_picture play.bmp pause1.bmp
different_picture ready.bmp play.bmp
echo "newgame_pause: ok"
