#!/usr/bin/env bash
# A drifting playback names the frame that went wrong: a run of level 1 is
# recorded from a script (right from frame 100, a jump at frame 300), the
# jump is taken out of the file, and the playback reports frame 300 and
# fails, while the unchanged file plays back clean.
source "$(dirname "$0")/lib/e2e.sh"
make_workdir "$2"
cat > "$workdir/script.txt" <<'SCRIPT'
idle 100
hold right 200
tap jump
hold right 100
SCRIPT
(cd "$workdir" && "$1" -headless -level 1 -seed 7 -script script.txt -record run.rpl) > /dev/null ||
    { echo "FAIL: the recording failed"; exit 1; }
grep -q "^GRUMOK REPLAY 2$" "$workdir/run.rpl" || { echo "FAIL: not a version 2 replay"; exit 1; }
grep -q "^trace 0 " "$workdir/run.rpl" || { echo "FAIL: no trace recorded"; exit 1; }
# The one frame holding the jump becomes a frame holding right.
jump='^run 1 keys=0x08 typed=0x20 sym=306$'
[ "$(grep -c "$jump" "$workdir/run.rpl")" -eq 1 ] || { echo "FAIL: the jump frame is not where expected"; exit 1; }
sed "s/$jump/run 1 keys=0x20 typed=0x20 sym=306/" "$workdir/run.rpl" > "$workdir/changed.rpl"
out=$(cd "$workdir" && "$1" -headless -play run.rpl) || true
printf '%s\n' "$out" | grep -q "drift" && { echo "FAIL: the unchanged replay drifted"; echo "$out"; exit 1; }
status=0
out=$(cd "$workdir" && "$1" -headless -play changed.rpl) || status=$?
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -q "^replay: drift at frame 300: " || { echo "FAIL: frame 300 not named"; exit 1; }
[ "$status" -eq 1 ] || { echo "FAIL: status $status"; exit 1; }
echo "replay_drift: ok"
