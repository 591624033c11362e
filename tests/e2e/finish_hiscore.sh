#!/usr/bin/env bash
# Finishing level 1 (the automated player's run, played from the title) leads
# to the tally, whose bonuses raise the score, then to level 2 with the game
# saved. Three falls on level 2 end the game with a score for the hiscore
# table: the name is typed in, NO goes back to the title on the hiscore page.
source "$(dirname "$0")/lib/e2e.sh"
run_script "$1" "$2" <<SCRIPT
tapwait start level=1 active=1
expect frameNo=0
play $e2e_source_dir/assets/replays/level01.rpl
expect madeIt=1 lives=3
idle 200
shot tally.bmp
tapwait start level=2 active=1
expect saved=1 lives=3 score>150
$level2_game_over
idle 30
tap start
idle 30
shot nameentry.bmp
type TESTER
idle 5
shot typed.bmp
tap start
idle 30
expect hsRank>=0 level=2
tap right
wait level=0
expect workflow=-3 hsRank>=0 lives=3 score=0
SCRIPT
[ -s "$workdir/savegame.dat" ] || { echo "FAIL: no savegame was written"; exit 1; }
[ -s "$workdir/hiscores.dat" ] || { echo "FAIL: no hiscore table was written"; exit 1; }
different_picture nameentry.bmp typed.bmp
echo "finish_hiscore: ok"
