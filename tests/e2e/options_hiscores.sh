#!/usr/bin/env bash
# The title's pages: PRESS START opens the menu at NEW GAME; HISCORES shows
# the table and a confirmation goes back with HISCORES selected; OPTIONS
# opens its page, a louder music volume is kept and BACK TO MENU writes the
# configuration; Escape on the options page goes back too; EXIT ends the game.
source "$(dirname "$0")/lib/e2e.sh"
run_script "$1" "$2" <<'SCRIPT'
tapwait start level=0 frameNo>0 workflow=1
expect level=0 active=0
idle 10
shot menu.bmp
tap down
idle 10
tap down
idle 10
expect workflow=3
tap start
idle 10
expect workflow=-3
shot hiscores.bmp
tap start
idle 10
expect workflow=3
tap down
idle 10
tap start
idle 10
expect workflow=-4
shot options.bmp
# Line 2 is the music volume: RIGHT raises it.
tap down
idle 15
tap down
idle 15
tap right
idle 15
# Down to BACK TO MENU on line 7.
tap down
idle 15
tap down
idle 15
tap down
idle 15
tap down
idle 15
tap down
idle 15
tap start
idle 10
expect workflow=4
tap start
idle 10
expect workflow=-4
tap escape
idle 10
expect workflow=4 escape=0
tap down
idle 10
expect workflow=5
# EXIT ends the program with this tap, the script's last line.
tap start
SCRIPT
grep -q "^mus_volume=" "$workdir/grumok.cfg" && ! grep -q "^mus_volume=80$" "$workdir/grumok.cfg" ||
    { echo "FAIL: BACK TO MENU did not write the louder music"; exit 1; }
different_picture menu.bmp hiscores.bmp
different_picture hiscores.bmp options.bmp
echo "options_hiscores: ok"
