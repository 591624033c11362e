#!/usr/bin/env bash
# Every screen between levels can be left with Escape, and no score is thrown
# away on the way: the tally ends with its bonuses added, Escape on GAME OVER
# still asks for the name of a hiscore, Escape in the name entry keeps the
# letters typed and answers the continue question NO; Escape on the continue
# question is NO too. One press of Return that ends the credits page does not
# also act on the title.
source "$(dirname "$0")/lib/e2e.sh"
run_script "$1" "$2" <<SCRIPT
# The logo has come to rest after 156 frames; START ends the splash.
idle 200
tap start
idle 10
# A press held for a tenth of a second ends the credits page on its way
# down; its release must not confirm PRESS START on the title.
hold start 6
idle 30
expect level=0 workflow=0 frameNo>0
tap start
idle 10
expect workflow=1
tapwait start level=1 active=1
play $e2e_source_dir/assets/replays/level01.rpl
expect madeIt=1
idle 20
tap escape
idle 5
expect level=2 score>150 escape=0
$level2_game_over
idle 30
tap escape
idle 30
type NE
idle 5
tap escape
wait level=0
expect workflow=-3 hsRank>=0 lives=3 score=0 escape=0
SCRIPT
# A fresh start without the savegame, for a game over with no hiscore.
rm -f "$workdir/savegame.dat" "$workdir/hiscores.dat"
cat > "$workdir/script.txt" <<SCRIPT
tapwait start level=1 active=1
$level1_game_over
idle 30
tap start
idle 30
expect hsRank=-1 level=1
tap escape
wait level=0
expect workflow=0 hsRank=-1 escape=0
SCRIPT
(cd "$workdir" && "$1" -headless -script script.txt) || { echo "FAIL: Escape on the continue question"; exit 1; }
echo "escape_screens: ok"
