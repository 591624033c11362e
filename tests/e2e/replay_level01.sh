#!/usr/bin/env bash
# Level 1 can be finished: the automated player's run plays back to the end.
source "$(dirname "$0")/lib/e2e.sh"
play_replay "$1" "$2" "$e2e_source_dir/assets/replays/level01.rpl"
