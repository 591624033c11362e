#!/usr/bin/env bash
# The attract mode: 30 seconds (1800 frames) on the title without input
# start a shipped replay behind the title's page; pressing a key returns to
# the title where it was, and the release of that key does not act there.
# Input before the 30 seconds are up starts the count again.
source "$(dirname "$0")/lib/e2e.sh"
make_workdir "$2"
ln -s "$2/replays" "$workdir/replays"
cat > "$workdir/script.txt" <<'SCRIPT'
tapwait start level=0 frameNo>5
expect workflow=0
shot title.bmp
idle 1000
tap left
tap right
expect workflow=1
idle 1700
expect level=0 workflow=1
idle 200
expect level=1 active=1
idle 200
expect level=1 x>32
shot demo.bmp
tap start
idle 5
# The title resumes at the frame where the demonstration began.
expect level=0 active=0 workflow=1 frameNo>2800 frameNo<2830 score=0 lives=3
SCRIPT
(cd "$workdir" && "$1" -headless -script script.txt -statelog state.log) ||
    { echo "FAIL: the script failed"; tail -n 3 "$workdir/state.log"; exit 1; }
different_picture title.bmp demo.bmp
echo "attract: ok"
