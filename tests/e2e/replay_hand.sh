#!/usr/bin/env bash
# A run of level 1 recorded by hand in real time (record-by-hand.sh: key
# events through X, the frame pacer waiting for real) plays back headless to
# the same state at every check and at the end: a fall into the pit, then
# Escape while falling leaves the level unfinished.
source "$(dirname "$0")/lib/e2e.sh"
make_workdir "$2"
status=0
out=$(cd "$workdir" && "$1" -headless -play "$e2e_source_dir/tests/fixtures/replays/hand-level01.rpl") || status=$?
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -q "final state matches the recording" || { echo "FAIL: final state differs"; exit 1; }
printf '%s\n' "$out" | grep -q "drift" && { echo "FAIL: the playback drifted"; exit 1; }
printf '%s\n' "$out" | grep -q "level 1 not finished" || { echo "FAIL: the run should leave level 1 unfinished"; exit 1; }
# Leaving a level unfinished is reported as a failed level run.
[ "$status" -eq 1 ] || { echo "FAIL: status $status"; exit 1; }
echo "replay_hand: ok"
