#!/usr/bin/env bash
# Keys rebound on the options page survive a restart: CONFIGURE KEYS takes
# six new keys, BACK TO MENU writes them, and the next start of the program
# answers the new start key on the title.
source "$(dirname "$0")/lib/e2e.sh"
run_script "$1" "$2" <<'SCRIPT'
tapwait start level=0 frameNo>0 workflow=1
idle 10
tap down
idle 10
tap down
idle 10
tap down
idle 10
tap start
idle 10
expect workflow=-4
# CONFIGURE KEYS is the first line: START, LEFT, RIGHT, UP, DOWN, JUMP.
tap start
idle 20
type padwsk
idle 10
# The pass is over and the new keys drive the page (tap uses the bindings).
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
tap down
idle 15
tap down
idle 15
tap start
idle 10
expect workflow=4
SCRIPT
for line in k_start=112 k_left=97 k_right=100 k_up=119 k_down=115 k_jump=107; do
    grep -qx "$line" "$workdir/grumok.cfg" || { echo "FAIL: grumok.cfg lacks $line"; cat "$workdir/grumok.cfg"; exit 1; }
done
# A second start in the same folder: the letter p is the start key now; it
# ends the logo splash once its slide is over (any key ends the credits) and opens the title menu.
cat > "$workdir/script.txt" <<'SCRIPT'
idle 200
type p
idle 60
type x
wait level=0 frameNo>30 workflow=0
type p
idle 10
expect workflow=1
SCRIPT
(cd "$workdir" && "$1" -headless -script script.txt -statelog state.log) ||
    { echo "FAIL: the rebound start key was not kept"; tail -n 5 "$workdir/state.log"; exit 1; }
echo "rebind_keys: ok"
