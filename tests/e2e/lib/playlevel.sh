#!/usr/bin/env bash
# One shipped replay played back: the level it starts must be finished in the
# first life with every state hash as recorded, and on the levels before the
# boss the energy must never fall below half the full store: the shipped runs
# are faster than any person, so a run that starves near the end leaves a
# slower player nothing. CTest runs it once per file in assets/replays:
#   playlevel.sh GRUMOK BUILD_DIR REPLAY
source "$(dirname "$0")/e2e.sh"
play_replay "$1" "$2" "$3"
name=$(basename "$3" .rpl)
level=$((10#${name#level}))
if [ "$level" -le 33 ]; then
    # The first frame shows the full store.
    full=$(sed -n '1s/.* energy \([0-9-]*\) .*/\1/p' "$workdir/state.log")
    lowest=$(sed -n 's/.* energy \([0-9-]*\) .*/\1/p' "$workdir/state.log" | sort -n | head -n 1)
    echo "energy floor: $lowest of $full"
    if [ "$((lowest * 2))" -lt "$full" ]; then
        echo "FAIL: the energy fell below half the full store"
        exit 1
    fi
fi
