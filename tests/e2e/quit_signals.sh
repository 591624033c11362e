#!/usr/bin/env bash
# SIGTERM and SIGINT end the program from any screen within a second, by its
# own exit: status 0 in plain play, 1 for a scripted run, which did not
# finish. A run of one level with no input ends by itself at game over.
source "$(dirname "$0")/lib/e2e.sh"
make_workdir "$2"
grumok=$1
long_idle='idle 1000000
idle 1000000
idle 1000000'

# The title, in plain play (no script): SIGINT, status 0.
(cd "$workdir" && exec "$grumok" -headless > out.txt 2>&1) &
pid=$!
sleep 1
kill -INT "$pid"
for i in $(seq 10); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { echo "FAIL: the title survived SIGINT"; kill -KILL "$pid"; exit 1; }
status=0; wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: plain play ended with status $status"; exit 1; }

# Play.
signal_at_marker "$grumok" TERM 1 <<SCRIPT
tapwait start level=1 active=1
wait frameNo>90
shot ready.bmp
$long_idle
SCRIPT
grep -q "interrupted" "$workdir/out.txt" || { echo "FAIL: the interruption was not reported"; exit 1; }

# The pause menu.
signal_at_marker "$grumok" TERM 1 <<SCRIPT
tapwait start level=1 active=1
wait frameNo>90
tap start
idle 4
expect paused=1
shot ready.bmp
$long_idle
SCRIPT

# Game over: three falls into the first pit of level 1.
signal_at_marker "$grumok" TERM 1 <<SCRIPT
tapwait start level=1 active=1
$level1_game_over
idle 30
shot ready.bmp
$long_idle
SCRIPT

# Name entry, after a game with a score for the table.
signal_at_marker "$grumok" TERM 1 <<SCRIPT
tapwait start level=1 active=1
play $e2e_source_dir/assets/replays/level01.rpl
tapwait start level=2 active=1
$level2_game_over
idle 30
tap start
idle 30
shot ready.bmp
$long_idle
SCRIPT
[ ! -e "$workdir/hiscores.dat.tmp" ] || { echo "FAIL: a half-written table was left"; exit 1; }

# One level with no input: the game ends at game over, and so does the program.
status=0
(cd "$workdir" && timeout 120 "$grumok" -headless -level 20 -seed 1 > out.txt 2>&1) || status=$?
[ "$status" -ne 124 ] || { echo "FAIL: -level 20 with no input did not end at game over"; exit 1; }
grep -q "level 20 not finished" "$workdir/out.txt" || { echo "FAIL: no report of the run"; cat "$workdir/out.txt"; exit 1; }
echo "quit_signals: ok"
