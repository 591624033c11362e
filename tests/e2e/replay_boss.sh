#!/usr/bin/env bash
# The boss can be beaten: a run on the boss arena, played as level 34.
source "$(dirname "$0")/lib/e2e.sh"
fixtures=$e2e_source_dir/tests/fixtures/replays
play_replay "$1" "$2" "$fixtures/boss.rpl" "$fixtures/bossarena.lvl"
