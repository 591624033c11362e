#!/usr/bin/env bash
# One shipped replay played back: the level it starts must be finished in the
# first life with every state hash as recorded. CTest runs it once per file
# in assets/replays:  playlevel.sh GRUMOK BUILD_DIR REPLAY
source "$(dirname "$0")/e2e.sh"
play_replay "$1" "$2" "$3"
